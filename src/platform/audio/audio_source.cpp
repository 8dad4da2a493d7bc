/*
 * Keeps playback as a state plus clock readings instead of advancing anything: a play request
 * stores the unscaled start time and the offset into the clip, and the position is worked out from
 * them when asked. Pausing freezes that position, the next play request resumes from it, and
 * stopping or changing the clip drops it. The state stays Playing when a clip runs out; only the
 * time comparison tells that it ended.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/call_trace.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/trace_text.hpp"

namespace zt::platform {

void AudioSource::Record(const char* call, const std::string& value) const {
  Trace().Record("audio", call, {Owner().Name(), " ", value});
}

namespace {
float ClampVolume(float volume) {
  // NaN reads as silence, like any value below the range.
  return volume >= 1.0f ? 1.0f : (volume > 0.0f ? volume : 0.0f);
}
}  // namespace

AudioSource::AudioSource(AudioSourceSettings settings)
    : clip_(std::move(settings.clip)),
      loop_(settings.loop),
      volume_(ClampVolume(settings.volume)),
      mute_(settings.mute) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  Record("AudioSource.clip", clip ? clip->Name() : "null");
  clip_ = std::move(clip);
  state_ = State::Stopped;
  pausedAt_ = 0;
}

void AudioSource::SetLoop(bool loop) {
  Record("AudioSource.loop", loop ? "true" : "false");
  loop_ = loop;
}

void AudioSource::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  Record("AudioSource.volume", detail::TraceNumber(volume_));
}

void AudioSource::SetMute(bool mute) {
  Record("AudioSource.mute", mute ? "true" : "false");
  mute_ = mute;
}

void AudioSource::PlayDelayed(float delay) {
  const double wait = std::isfinite(delay) && delay > 0 ? delay : 0.0;
  Record("AudioSource.PlayDelayed", detail::TraceNumber(wait));
  // Read before state_ changes below, since only a paused source resumes; a request on a playing
  // one starts over at 0.
  offset_ = state_ == State::Paused ? pausedAt_ : 0.0;
  startAt_ = Time::UnscaledTime() + wait;
  state_ = State::Playing;
}

void AudioSource::Pause() {
  Record("AudioSource.Pause", clip_ ? clip_->Name() : "null");
  if (state_ != State::Playing) return;
  // Must come before the state change, after which Position would return the old pausedAt_.
  pausedAt_ = Position();
  state_ = State::Paused;
}

void AudioSource::Stop() {
  Record("AudioSource.Stop", clip_ ? clip_->Name() : "null");
  state_ = State::Stopped;
  pausedAt_ = 0;
}

double AudioSource::ClipLength() const {
  return clip_ && clip_->Alive() ? clip_->Data().length : 0.0;
}

double AudioSource::Position() const {
  switch (state_) {
    case State::Stopped:
      return 0;
    case State::Paused:
      return pausedAt_;
    case State::Playing:
      break;
  }
  // The difference is negative while the delay runs, hence the floor at 0.
  const double played = std::max(0.0, Time::UnscaledTime() - startAt_);
  const double length = ClipLength();
  // With offset 3, 4 seconds played and a 5 second clip this gives 5, and looping gives 2; a zero
  // length never reaches fmod, which would return NaN.
  if (!loop_ || length <= 0) return std::min(offset_ + played, length);
  return std::fmod(offset_ + played, length);
}

bool AudioSource::IsPlaying() const {
  if (state_ != State::Playing || ClipLength() <= 0) return false;
  const double now = Time::UnscaledTime();
  if (now < startAt_) return false;
  return loop_ || offset_ + (now - startAt_) < ClipLength();
}

}  // namespace zt::platform
