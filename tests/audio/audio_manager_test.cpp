/*
 * Drives the audio manager through effects, repeats and music, and checks its sources, clip cache
 * and pool after stepping scaled time in quarter seconds. Mutex effects share one source; other
 * effects take a pooled source that is registered under the clip's name, while repeats take pooled
 * sources without registering. Plays that must wait for a load, a delay or an end depend on the
 * routine host, which several tests destroy on purpose. The clip lengths, 1 s for click and 10 s
 * for theme, set the times at which plays are expected to end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/hooks.hpp"
#include "audio_fixture.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"

namespace zt::audio::testing {
namespace {

using platform::AudioSource;

class AudioManagerTest : public AudioTest {};

TEST_F(AudioManagerTest, VolumesAreClampedAndReachTheSharedAndRegisteredSourcesButNoRepeatPlay) {
  Manager().PlayClip(kTheme);  // cached, so the repeat below is not the load's registered play
  Manager().PlayClip(kClick, 1000, false, 0);
  Manager().PlayClipRepeat(kTheme, 1000, false, true, 0);
  SourceHandle registered = AudioManager::RegisteredSource(kClick);
  ASSERT_TRUE(registered);
  // The registered click and the repeated theme; the mutex play on the shared source is not
  // counted.
  ASSERT_EQ(AudioManager::PlaysInFlight(), 2u);
  // The first two pairs go past either end of the range 0 to 1, and the third passes through
  // unchanged. It also comes last, so the sources are left at 0.25.
  const struct {
    float asked;
    float stored;
  } volumes[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}};
  for (const auto& v : volumes) {
    SCOPED_TRACE(v.asked);
    Manager().SetSoundVolume(v.asked);
    EXPECT_EQ(Manager().SoundVolume(), v.stored);
    EXPECT_EQ(AudioManager::ClipAudio()->Volume(), v.stored);
    EXPECT_EQ(registered->Volume(), v.stored);
    Manager().SetMusicVolume(v.asked);
    EXPECT_EQ(Manager().MusicVolume(), v.stored);
    EXPECT_EQ(AudioManager::MusicAudio()->Volume(), v.stored);
  }
  Manager().SetClipMute(true);
  Manager().SetMusicMute(true);
  EXPECT_TRUE(AudioManager::ClipAudio()->Mute());
  EXPECT_TRUE(registered->Mute());
  EXPECT_TRUE(AudioManager::MusicAudio()->Mute());
  // The repeat play kept what it started with.
  std::size_t untouched = 0;
  for (const auto& child : manager->Owner().Children())
    if (auto source = child->GetComponent<AudioSource>();
        source && source->Clip() && source->Clip()->Name() == "theme")
      untouched += source->Volume() == 1.0f && !source->Mute();
  // The shared source holds "theme" as well, but it is now muted at 0.25 and adds nothing, so the
  // 1 is the repeat's source, still at full volume.
  EXPECT_EQ(untouched, 1u);
}

// A later effect with a higher number joins without a stop: 500 then 1000. A lower or equal one
// stops the shared source first: 1000 then 500, or 700 then 700.
TEST_F(AudioManagerTest, AMutexEffectStopsTheSharedSourceFirstOnlyWhenItsOrderIsNotAbove) {
  const struct {
    int first, second;
    bool stopped;
  } cases[] = {{500, 1000, false}, {1000, 500, true}, {700, 700, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    Manager().PlayClip(kTheme, c.first, true, 0);
    // Cleared between the two plays, so the front entry is the first thing the second play does.
    platform::Trace().Clear();
    Manager().PlayClip(kClick, c.second, true, 7);
    const auto trace = AudioTrace();
    ASSERT_FALSE(trace.empty());
    // Compares the outcome with the flag, so one line covers both directions: the stop must come
    // first, or something else must.
    EXPECT_EQ(trace.front() == "audio:AudioSource.Stop(AudioObject theme)", c.stopped) << trace.front();
    SourceHandle shared = AudioManager::ClipAudio();
    EXPECT_EQ(shared->Clip()->Name(), "click");
    EXPECT_TRUE(shared->IsPlaying());
    EXPECT_EQ(shared->StartTime(), platform::Time::UnscaledTime()) << "a mutex effect ignores its delay";
    Manager().PlayClip(kClick, 0, true, 0);  // back to the lowest order
    // Leaves the shared source silent, so IsPlaying() in the next case reflects that case's own
    // plays.
    AudioManager::ClipAudio()->Stop();
  }
}

TEST_F(AudioManagerTest, TwoMutexPlaysOfAnUncachedNameInOneFrameCacheOneClipWithOneCount) {
  // The first clip is ready at once and the second arrives a frame late, so in the second pass
  // both calls are made before there is anything cached.
  for (const char* name : {kClick, kLate}) {
    SCOPED_TRACE(name);
    Manager().PlayClip(name);
    Manager().PlayClip(name);
    Seconds(0.25);
    auto cached = AudioManager::CachedClip(name);
    // Two conditions: the name has a cache entry, and that entry holds a clip. A missing clip
    // would pass the first and fail the second.
    ASSERT_TRUE(cached && *cached);
    // A second count would outlast the single release made when the cache is emptied, and keep the
    // clip loaded.
    EXPECT_EQ(ClipCount(name), 1u);
    EXPECT_EQ(AudioManager::ClipAudio()->Clip(), *cached);
    EXPECT_TRUE(AudioManager::ClipAudio()->PlayRequested());
  }
}

TEST_F(AudioManagerTest, AReadyClipIsCachedAndPlayingWhenThePlayCallReturns) {
  Manager().PlayClip(kClick);
  // No frame has been stepped yet, so load, cache and play all happened within the call.
  EXPECT_TRUE(AudioManager::ClipAudio()->IsPlaying());
  Manager().PlayClip(kLate);
  EXPECT_FALSE(AudioManager::CachedClip(kLate));
  Seconds(0.25);
  EXPECT_EQ(AudioManager::ClipAudio()->Clip()->Name(), "late");
}

TEST_F(AudioManagerTest, ANonMutexNamePlaysOnceUntilItsDelayAndLengthHavePassedInScaledTime) {
  Manager().PlayClip(kClick, 1000, false, 0);  // loads it; the first play after a load starts at once
  SourceHandle first = AudioManager::RegisteredSource(kClick);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsPlaying());
  // The name is still registered, so this call is dropped: the count stays at 1 and no second
  // source is taken.
  Manager().PlayClip(kClick, 1000, false, 0);
  EXPECT_EQ(AudioManager::PlaysInFlight(), 1u);
  // Exactly the clip's length, after which the play completes and its source goes back to the
  // pool.
  Seconds(1);
  EXPECT_FALSE(AudioManager::RegisteredSource(kClick));
  EXPECT_EQ(IdleSources().size(), 1u);

  // Cached now: the delay holds, and the play completes after delay plus length.
  Manager().PlayClip(kClick, 1000, false, 2);
  SourceHandle delayed = AudioManager::RegisteredSource(kClick);
  EXPECT_FALSE(delayed->IsPlaying());
  // Between the delay of 2 s and the end at 2 + 1 = 3 s, so the source is audible and still
  // registered.
  Seconds(2.75);
  EXPECT_TRUE(delayed->IsPlaying());
  EXPECT_EQ(AudioManager::RegisteredSource(kClick), delayed);
  // Brings the total to 3.25 s, past the end at 3 s.
  Seconds(0.5);
  EXPECT_FALSE(AudioManager::RegisteredSource(kClick));

  // Frames go on but scaled time stands still, so the 5 s stepped below bring the play no nearer
  // to its end.
  platform::Time::SetTimeScale(0);
  Manager().PlayClip(kClick, 1000, false, 0);
  Seconds(5);
  EXPECT_TRUE(AudioManager::RegisteredSource(kClick)) << "nothing completes at time scale 0";
  platform::Time::SetTimeScale(1);
  Seconds(1);
  EXPECT_FALSE(AudioManager::RegisteredSource(kClick));
}

TEST_F(AudioManagerTest, AnUncachedNonMutexClipIgnoresItsDelay) {
  Manager().PlayClip(kTheme, 1000, false, 3);
  SourceHandle source = AudioManager::RegisteredSource(kTheme);
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioManagerTest, RepeatPlaysOverlapAndStopSoundStopsNone) {
  // Played and stopped beforehand so that the clip is cached and one source is idle when the
  // repeats start.
  Manager().PlayClip(kTheme, 1000, false, 0);
  Manager().StopSound(kTheme);
  // Drops the stop entry made just above; otherwise the count of stops at the end would be 1.
  platform::Trace().Clear();
  for (int i = 0; i < 3; ++i) Manager().PlayClipRepeat(kTheme, 1000, false, true, 0);
  Manager().StopSound(kTheme);
  EXPECT_EQ(AudioManager::PlaysInFlight(), 3u);
  std::size_t playing = 0;
  for (const auto& child : manager->Owner().Children())
    if (auto source = child->GetComponent<AudioSource>(); source && source->IsPlaying()) ++playing;
  EXPECT_EQ(playing, 3u);
  const auto trace = AudioTrace();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "audio:AudioSource.Stop(AudioObject theme)"), 0);
  Seconds(10);
  EXPECT_EQ(AudioManager::PlaysInFlight(), 0u);
  // Three and not four: the first repeat reused the source that the opening play gave back.
  EXPECT_EQ(IdleSources().size(), 3u);
}

TEST_F(AudioManagerTest, AStoppedPlaysCompletionLeavesTheNextPlayOfTheNameAlone) {
  Manager().PlayClip(kClick, 1000, false, 0);
  Seconds(0.5);
  Manager().StopSound(kClick);
  EXPECT_FALSE(AudioManager::RegisteredSource(kClick));
  Manager().PlayClip(kClick, 1000, false, 0);
  SourceHandle second = AudioManager::RegisteredSource(kClick);
  ASSERT_TRUE(second);
  // Now at 1.25 s. The stopped play would have ended at 1 s, while the second began at 0.5 s and
  // ends at 1.5 s, so a completion that went by name alone would cut it off here.
  Seconds(0.75);  // past the first play's end
  EXPECT_EQ(AudioManager::RegisteredSource(kClick), second);
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_TRUE(IdleSources().empty()) << "the playing source went back to the pool";
  Seconds(0.25);
  EXPECT_FALSE(AudioManager::RegisteredSource(kClick));
  // One source served both plays, the second taking it from the pool after the stop.
  EXPECT_EQ(IdleSources().size(), 1u);
}

TEST_F(AudioManagerTest, AMissingClipIsCachedAsMissingAndTakesNoSource) {
  const std::size_t sources = SourceObjects();
  // The first pass meets an unknown name; the later ones find the cached miss, once for each kind
  // of play.
  for (bool mutex : {false, true, false}) {
    Manager().PlayClip(kMissing, 1000, mutex, 0);
    auto cached = AudioManager::CachedClip(kMissing);
    ASSERT_TRUE(cached);
    EXPECT_EQ(*cached, nullptr);
  }
  Manager().PlayClipRepeat(kMissing, 1000, false, true, 0);
  EXPECT_EQ(SourceObjects(), sources);
  EXPECT_EQ(AudioManager::PlaysInFlight(), 0u);
  EXPECT_FALSE(AudioManager::RegisteredSource(kMissing));
}

TEST_F(AudioManagerTest, WithoutAHostAPlayThatNeedsARoutineStartsNothing) {
  Manager().PlayClip(kClick);  // cached while the host lives
  // From here on the hook returns null, so nothing can be started that has to wait.
  platform::DestroyImmediate(host->OwnerHandle());
  const std::size_t sources = SourceObjects();
  Manager().PlayClip(kTheme);
  Manager().PlayMusic(kTheme);
  // The clip is cached, yet the play needs a routine to give its source back at the end, so it
  // must not start.
  Manager().PlayClip(kClick, 1000, false, 0);
  EXPECT_FALSE(AudioManager::CachedClip(kTheme));
  EXPECT_EQ(SourceObjects(), sources);
  EXPECT_EQ(AudioManager::PlaysInFlight(), 0u);
  // A mutex play of a cached clip needs no routine.
  Manager().PlayClip(kClick);
  EXPECT_TRUE(AudioManager::ClipAudio()->IsPlaying());
}

TEST_F(AudioManagerTest, ARestartWithPlaysInFlightLeavesTheNamePlayableAndTheCountsAtZero) {
  Manager().PlayMusic(kTheme);
  Manager().PlayClip(kClick, 1000, false, 0);
  Manager().PlayClipRepeat(kClick, 1000, false, true, 0);
  ASSERT_EQ(AudioManager::PlaysInFlight(), 2u);
  EXPECT_EQ(ClipCount(kClick), 1u);
  // The teardown destroys the host first, which ends the waits.
  platform::DestroyImmediate(host->OwnerHandle());
  Seconds(2);
  // The waits ended with the host, so 2 s is past the clip's end but the counts stay until
  // CleanAudios() settles them.
  EXPECT_EQ(AudioManager::PlaysInFlight(), 2u);
  Manager().CleanAudios();
  EXPECT_FALSE(AudioManager::MusicAudio()->PlayRequested());
  EXPECT_EQ(AudioManager::PlaysInFlight(), 0u);
  EXPECT_FALSE(AudioManager::RegisteredSource(kClick));
  EXPECT_FALSE(AudioManager::CachedClip(kClick));
  EXPECT_EQ(ClipCount(kClick), 0u);
  EXPECT_EQ(ClipCount(kTheme), 0u);
  // CleanAudios() returned both sources, the registered one and the repeat's, to the pool.
  EXPECT_EQ(IdleSources().size(), 2u);
  Manager().CleanAudios();  // the second call after a hot update finds nothing left
  EXPECT_EQ(IdleSources().size(), 2u);

  // Assigned to the same member, so the hook installed by the fixture finds the new host.
  host = platform::GameObject::Create("LuaGame")->AddComponent<RoutineHost>();
  Manager().PlayClip(kClick, 1000, false, 0);
  EXPECT_TRUE(AudioManager::RegisteredSource(kClick));
  EXPECT_EQ(IdleSources().size(), 1u);
}

TEST_F(AudioManagerTest, MusicHonoursItsDelayAndPausedMusicResumesLater) {
  // The clip is not cached yet, but music still waits its 2 s, unlike a non-mutex effect, which
  // starts at once after a load.
  Manager().PlayMusic(kTheme, false, 2);
  SourceHandle music = AudioManager::MusicAudio();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_FALSE(music->Loop());
  Seconds(2);
  EXPECT_TRUE(music->IsPlaying());
  Manager().PauseMusic();
  EXPECT_FALSE(music->IsPlaying());
  // The wait is 1 s: still paused after 0.75 s, playing again after the last quarter.
  Manager().PauseAndDelayPlayMusic(1);
  Seconds(0.75);
  EXPECT_FALSE(music->IsPlaying());
  Seconds(0.25);
  EXPECT_TRUE(music->IsPlaying());
  Manager().PlayMusic(kTheme);
  EXPECT_TRUE(music->Loop());
  EXPECT_EQ(ClipCount(kTheme), 1u);
}

TEST_F(AudioManagerTest, ItRegistersItselfAndLogsItsEnd) {
  EXPECT_EQ(AudioManager::getInstance(), manager);
  EXPECT_EQ(AudioManager::MusicAudio()->Owner().Name(), "AudioManager");
  // The shared effect source sits on a child object, while the music source is on the manager's
  // own.
  EXPECT_EQ(AudioManager::ClipAudio()->Owner().Parent(), manager->OwnerHandle());
  platform::DestroyImmediate(manager->OwnerHandle());
  EXPECT_FALSE(AudioManager::getInstance());
  const auto lines = platform::Console().Messages(platform::LogType::Log);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("AudioManager OnDestroy") != std::string::npos;
  }));
}

}  // namespace
}  // namespace zt::audio::testing
