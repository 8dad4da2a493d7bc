#pragma once
// VideoPlayerController: drives the video player on its own object. It plays or pauses it, steps
// through a list of clips (setting a clip does not start it), and makes render textures the video
// can be drawn into inside the UI. The three step operations are also named operations, for the
// scene's controls. A script-set index is brought into the list's range before a step.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset_types.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/video/video_player.hpp"

namespace zt::audio {

class VideoPlayerController final : public platform::Component {
 public:
  std::string TypeName() const override { return "VideoPlayerController"; }
  void Awake() override;
  void Start() override;

  // The video player on this object, looked up when read while empty (or gone).
  platform::Handle<platform::VideoPlayer> videoPlayer() const;
  void SetVideoPlayer(platform::Handle<platform::VideoPlayer> player) { _videoPlayer = std::move(player); }

  // A new texture of textureWidth x textureHeight, ARGB32, bilinear, clamped, without mipmaps; a
  // 24-bit depth and stencil buffer when asked, none otherwise. The caller owns it.
  // std::invalid_argument for a size outside what a render texture may have.
  std::shared_ptr<platform::RenderTexture> CreateTexture(bool stencilSupport) const;

  void OnPlayOrPauseVideo();
  void OnPreVideo();
  void OnNextVideo();

  std::int32_t currentClipIndex = 0;
  std::int32_t textureWidth = 0;
  std::int32_t textureHeight = 0;
  std::vector<std::shared_ptr<platform::VideoClip>> videoClips;

 private:
  // Sets the clip `step` places from the current one (wrapping) on the player.
  void StepClip(int step);

  mutable platform::Handle<platform::VideoPlayer> _videoPlayer;
};

}  // namespace zt::audio
