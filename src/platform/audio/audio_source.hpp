#pragma once
// The engine's audio source: a clip, loop, volume and mute, and requests to play, pause and stop.
// Nothing is heard; the source keeps the state a player would have, so tests read what plays.
// A source plays from its (delayed) start for the clip's length, or on and on when looping, until
// it is stopped or paused. Delays and play time count the unscaled clock: audio ignores the time
// scale. Every request is written to the call trace (layer "audio") with its values.
#include <memory>
#include <string>

#include "platform/assets/asset_types.hpp"
#include "platform/engine/component.hpp"

namespace zt::platform {

// What an object template sets on a source.
struct AudioSourceSettings {
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;
  bool mute = false;
};

class AudioSource final : public Component {
 public:
  AudioSource() = default;
  // A source made with these settings, which are no requests (nothing is traced).
  explicit AudioSource(AudioSourceSettings settings);
  std::string TypeName() const override { return "AudioSource"; }

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // A new clip stops what plays, as the engine's source does.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  float Volume() const { return volume_; }
  // Kept within [0, 1].
  void SetVolume(float volume);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);

  void Play() { PlayDelayed(0); }
  // Starts after `delay` seconds: from the beginning, or, on a paused source, where it paused.
  void PlayDelayed(float delay);
  void Pause();
  void Stop();

  // Sounding now: started, not paused or stopped, and not past the clip's end.
  bool IsPlaying() const;
  // Requested to play (also while waiting out its delay) and not paused or stopped since.
  bool PlayRequested() const { return state_ == State::Playing; }
  bool Paused() const { return state_ == State::Paused; }
  // Seconds into the clip (0 before the start; the clip's length once a single play is over).
  double Position() const;
  // The unscaled time at which the current play begins (or began).
  double StartTime() const { return startAt_; }

 private:
  enum class State { Stopped, Playing, Paused };
  double ClipLength() const;
  void Record(const char* call, const std::string& value) const;

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  State state_ = State::Stopped;
  double startAt_ = 0;   // unscaled time the play begins
  double offset_ = 0;    // seconds into the clip at startAt_
  double pausedAt_ = 0;  // position while paused
};

}  // namespace zt::platform
