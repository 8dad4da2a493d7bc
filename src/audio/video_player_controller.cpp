/*
 * Moves a wrapping index through a clip list and hands the chosen clip to the video player on the
 * same object. Awake registers the play and step handlers as named operations; they reach the
 * player through one cached lookup and log a warning when it finds none. Start sets the texture
 * size that CreateTexture reads, so textures are made after it.
 */
#include "audio/video_player_controller.hpp"

#include "logging/log.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::audio {

void VideoPlayerController::Awake() {
  RegisterOperation("OnPlayOrPauseVideo", [this] { OnPlayOrPauseVideo(); });
  RegisterOperation("OnPreVideo", [this] { OnPreVideo(); });
  RegisterOperation("OnNextVideo", [this] { OnNextVideo(); });
}

// Overwrites any size or clip index set earlier. Until it runs, the size is 0 by 0.
void VideoPlayerController::Start() {
  _videoPlayer = GetComponent<platform::VideoPlayer>();
  textureWidth = 750;
  textureHeight = 1334;
  currentClipIndex = 0;
}

platform::Handle<platform::VideoPlayer> VideoPlayerController::videoPlayer() const {
  // A failed lookup leaves the handle empty, so the next call searches again.
  if (!_videoPlayer) _videoPlayer = GetComponent<platform::VideoPlayer>();
  return _videoPlayer;
}

std::shared_ptr<platform::RenderTexture> VideoPlayerController::CreateTexture(bool stencilSupport) const {
  platform::RenderTextureDescriptor descriptor;
  descriptor.width = textureWidth;
  descriptor.height = textureHeight;
  descriptor.colorFormat = platform::RenderTextureFormat::ARGB32;
  descriptor.depthBufferBits = stencilSupport ? 24 : 0;
  descriptor.useMipMap = false;
  descriptor.filterMode = platform::FilterMode::Bilinear;
  descriptor.wrapMode = platform::TextureWrapMode::Clamp;
  return std::make_shared<platform::RenderTexture>(descriptor);
}

void VideoPlayerController::OnPlayOrPauseVideo() {
  auto player = videoPlayer();
  if (!player) {
    logging::Log::Warning("VideoPlayerController.OnPlayOrPauseVideo: no video player on {0}", Owner().Name());
    return;
  }
  if (player->IsPlaying()) {
    player->Pause();
  } else {
    player->Play();
  }
}

void VideoPlayerController::OnPreVideo() {
  StepClip(-1);
}

void VideoPlayerController::OnNextVideo() {
  StepClip(1);
}

void VideoPlayerController::StepClip(int step) {
  if (videoClips.empty()) return;
  auto player = videoPlayer();
  if (!player) {
    logging::Log::Warning("VideoPlayerController: no video player on {0} to set a clip on", Owner().Name());
    return;
  }
  const auto count = static_cast<std::int64_t>(videoClips.size());
  // A script may have set any index: into [0, count) first.
  const std::int64_t current = (static_cast<std::int64_t>(currentClipIndex) % count + count) % count;
  // Adding count keeps the sum from going negative at step -1. With 3 clips, an index of -1
  // becomes 2 above and a step of 1 gives (2 + 1 + 3) % 3 = 0; index 0 with step -1 gives 2.
  currentClipIndex = static_cast<std::int32_t>((current + step + count) % count);
  player->SetClip(videoClips[static_cast<std::size_t>(currentClipIndex)]);
}

}  // namespace zt::audio
