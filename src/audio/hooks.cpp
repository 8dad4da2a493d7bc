/*
 * Keeps one process-wide hook set, created empty on first use.
 */
#include "audio/hooks.hpp"

namespace zt::audio {

AudioHooks& Hooks() {
  static AudioHooks hooks;
  return hooks;
}

void RestoreDefaultHooks() {
  Hooks() = AudioHooks{};
}

}  // namespace zt::audio
