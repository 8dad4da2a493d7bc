#pragma once
// A booted package holding three clips ("sound/click.wav" of 1 s, "sound/late.wav" of 1 s whose
// data arrives a frame late, "sound/theme.ogg" of 10 s), a routine host standing in for the game
// bootstrap component, and a fresh audio manager.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_manager.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "resources/loading_fixture.hpp"

namespace zt::audio::testing {

inline constexpr const char* kClick = "sound/click.wav";
inline constexpr const char* kLate = "sound/late.wav";
inline constexpr const char* kTheme = "sound/theme.ogg";
inline constexpr const char* kMissing = "sound/none.wav";

class RoutineHost final : public platform::Component {};

class AudioTest : public zt::testing::LoadingTest {
 protected:
  AudioTest();

  AudioManager& Manager() { return *manager; }
  // Quarter-second frames of scaled time.
  static void Seconds(double seconds);
  // The resource manager's reference count on the clip's cache entry (0 without one).
  static std::uint32_t ClipCount(const std::string& clipName);
  // The "AudioObject" children of the manager's object (shared source and pooled ones).
  std::size_t SourceObjects() const;
  // The pool's idle sources, each once.
  static std::set<std::int64_t> IdleSources();
  // Trace entries of the audio layer since the last clear.
  static std::vector<std::string> AudioTrace();

  platform::Handle<RoutineHost> host;
  platform::Handle<AudioManager> manager;
};

}  // namespace zt::audio::testing
