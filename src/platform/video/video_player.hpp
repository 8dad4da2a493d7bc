#pragma once
// The engine's video player: a clip and requests to play and pause. Nothing is decoded; the player
// keeps the state a real one would have. Setting a clip does not start it (it stops what played).
// Requests are written to the call trace (layer "video").
#include <memory>
#include <string>

#include "platform/assets/asset_types.hpp"
#include "platform/engine/component.hpp"

namespace zt::platform {

class VideoPlayer final : public Component {
 public:
  VideoPlayer() = default;
  // A player holding `clip` from the start (no request: nothing is traced).
  explicit VideoPlayer(std::shared_ptr<VideoClip> clip) : clip_(std::move(clip)) {}
  std::string TypeName() const override { return "VideoPlayer"; }

  const std::shared_ptr<VideoClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<VideoClip> clip);

  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }

 private:
  enum class State { Stopped, Playing, Paused };
  void Record(const char* call) const;

  std::shared_ptr<VideoClip> clip_;
  State state_ = State::Stopped;
};

}  // namespace zt::platform
