/*
 * Clears the manager's statics first, then puts the default hooks back.
 */
#include "audio/audio_testing.hpp"

#include "audio/audio_manager.hpp"
#include "audio/hooks.hpp"

namespace zt::audio {

void ResetAudioState() {
  AudioManager::ResetStatics();
  RestoreDefaultHooks();
}

}  // namespace zt::audio
