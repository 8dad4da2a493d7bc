#pragma once
// For tests: the audio subsystem's process-wide state back at its start values.
namespace zt::audio {

// No manager, sources, pool, cache or plays; the default hooks.
void ResetAudioState();

}  // namespace zt::audio
