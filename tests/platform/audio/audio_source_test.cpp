/*
 * Checks how clips load and how a source plays them over time. A clip is set on a source, a play
 * request is made, and the fixture then steps the clock in quarter seconds; whether the source
 * plays and its position follow from the time passed. The last test compares the trace entries
 * that the source's setters and requests leave behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_source.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

std::shared_ptr<AudioClip> MakeClip(float length, bool loadInBackground = false) {
  AudioClipData data;
  data.length = length;
  data.loadInBackground = loadInBackground;
  return std::make_shared<AudioClip>("click", data);
}

TEST(AudioClipLoad, LoadsAtOnceOrAfterItsBackgroundLoadFinishes) {
  auto ready = MakeClip(1);
  EXPECT_EQ(ready->LoadState(), AudioDataLoadState::Unloaded);
  EXPECT_TRUE(ready->LoadAudioData());
  EXPECT_EQ(ready->LoadState(), AudioDataLoadState::Loaded);

  auto late = MakeClip(1, true);
  EXPECT_FALSE(late->LoadAudioData());
  // Asking again does not complete a background load; it stays in Loading until FinishLoading.
  EXPECT_FALSE(late->LoadAudioData());
  EXPECT_EQ(late->LoadState(), AudioDataLoadState::Loading);
  late->FinishLoading();
  EXPECT_EQ(late->LoadState(), AudioDataLoadState::Loaded);
  EXPECT_TRUE(late->LoadAudioData());

  auto gone = MakeClip(1);
  gone->LoadAudioData();
  gone->Destroy();
  EXPECT_EQ(gone->LoadState(), AudioDataLoadState::Unloaded);
  // A destroyed clip is back to Unloaded and cannot be loaded again.
  EXPECT_FALSE(gone->LoadAudioData());
}

class AudioSourceTest : public zt::testing::EngineTest {
 protected:
  Handle<AudioSource> source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  // Quarter seconds add up exactly.
  void Seconds(double seconds) { Step(static_cast<int>(seconds * 4), 0.25); }
};

TEST_F(AudioSourceTest, PlaysFromItsDelayedStartForTheClipsLengthOrOnWhenLooping) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    source->SetClip(MakeClip(1));
    source->SetLoop(loop);
    source->PlayDelayed(0.5f);
    // The request counts at once, while IsPlaying waits for the delay to pass.
    EXPECT_TRUE(source->PlayRequested());
    EXPECT_FALSE(source->IsPlaying());
    Seconds(0.5);
    EXPECT_TRUE(source->IsPlaying());
    // Now 0.75 s into the one-second clip; the next half second passes its end at 1.25 s, where
    // only a looping source goes on.
    Seconds(0.75);
    EXPECT_TRUE(source->IsPlaying());
    Seconds(0.5);
    EXPECT_EQ(source->IsPlaying(), loop);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
  }
}

TEST_F(AudioSourceTest, TheDelayCountsTheUnscaledClock) {
  source->SetClip(MakeClip(1));
  // Scaled time stands still from here, so the delay can only run out on the unscaled clock.
  Time::SetTimeScale(0);
  source->PlayDelayed(0.5f);
  Seconds(0.5);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, APausedSourceResumesWhereItPausedAndANewClipStopsIt) {
  source->SetClip(MakeClip(1));
  source->Play();
  Seconds(0.25);
  source->Pause();
  Seconds(1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->Position(), 0.25);
  // Playing after a pause keeps the position: the source waits 0.25 s, continues from 0.25, and
  // 0.75 s later reaches the clip's length of 1, which already counts as finished.
  source->PlayDelayed(0.25f);
  Seconds(0.25);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->Position(), 0.25);
  Seconds(0.75);
  EXPECT_FALSE(source->IsPlaying());

  source->Play();
  // Setting a clip cancels the pending request too, so the new one needs its own Play.
  source->SetClip(MakeClip(2));
  EXPECT_FALSE(source->PlayRequested());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, NoClipOrAnEmptyClipNeverPlays) {
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  // A clip of length zero is over as soon as it starts.
  source->SetClip(MakeClip(0));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeStaysInRangeAndEveryRequestIsTraced) {
  const struct {
    float asked;
    // Values are clamped to 0 through 1, and NaN, which compares false with both bounds, ends up
    // as 0.
    float kept;
  } volumes[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::nanf(""), 0.0f}};
  for (const auto& v : volumes) {
    source->SetVolume(v.asked);
    EXPECT_EQ(source->Volume(), v.kept) << v.asked;
  }
  // Drops the entries left by the volume loop above, so that the list below holds just the calls
  // that follow.
  Trace().Clear();
  source->SetClip(MakeClip(1));
  source->SetLoop(true);
  source->SetMute(true);
  source->SetVolume(0.25f);
  source->PlayDelayed(2);
  source->Pause();
  source->Stop();
  EXPECT_EQ(Trace().Texts("audio"),
            (std::vector<std::string>{
                "audio:AudioSource.clip(speaker click)", "audio:AudioSource.loop(speaker true)",
                "audio:AudioSource.mute(speaker true)", "audio:AudioSource.volume(speaker 0.25)",
                "audio:AudioSource.PlayDelayed(speaker 2)", "audio:AudioSource.Pause(speaker click)",
                "audio:AudioSource.Stop(speaker click)"}));
}

}  // namespace
}  // namespace zt::platform
