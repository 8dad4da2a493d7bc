/*
 * Makes the awakened component the shared manager; CleanAudios only records a trace step.
 */
#include "audio/audio_manager.hpp"

#include "platform/core/call_trace.hpp"

namespace zt::audio {

void AudioManager::Awake() {
  audioManager = platform::HandleOf(this);
}

void AudioManager::CleanAudios() {
  platform::Trace().Record("audio", "AudioManager.CleanAudios");
}

}  // namespace zt::audio
