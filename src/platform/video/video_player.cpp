/*
 * Keeps a playback state and traces every request, even one that changes nothing, such as Pause
 * while stopped. SetClip stores the clip before it records, so its entry names the new clip.
 */
#include "platform/video/video_player.hpp"

#include "platform/core/call_trace.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::platform {

void VideoPlayer::Record(const char* call) const {
  Trace().Record("video", call, {Owner().Name(), " ", clip_ ? clip_->Name() : "null"});
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
  clip_ = std::move(clip);
  state_ = State::Stopped;
  Record("VideoPlayer.clip");
}

void VideoPlayer::Play() {
  Record("VideoPlayer.Play");
  state_ = State::Playing;
}

void VideoPlayer::Pause() {
  Record("VideoPlayer.Pause");
  if (state_ == State::Playing) state_ = State::Paused;
}

void VideoPlayer::Stop() {
  Record("VideoPlayer.Stop");
  state_ = State::Stopped;
}

}  // namespace zt::platform
