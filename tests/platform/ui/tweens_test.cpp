// The UI toolkit's tween manager and the tweening library: advancing on scaled or unscaled time,
// completion, and clearing that releases every callback without running it, also from inside one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/engine/time.hpp"
#include "platform/ui/dotween.hpp"
#include "platform/ui/g_tween.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class TweensTest : public zt::testing::EngineTest {
 protected:
  TweensTest() { Reset(); }
  ~TweensTest() override { Reset(); }
  // Both tween managers are static, so tweens left by one test would run in the next. Clear(true)
  // also takes the library back to its uninitialized state, where Clear(false) would leave it set
  // up.
  static void Reset() {
    TweenManager::Clean();
    DOTween::Clear(true);
  }
};

TEST_F(TweensTest, TheManagerAdvancesEachTweenOnItsOwnClockAndForgetsFinishedOnes) {
  Time::SetTimeScale(0.5);
  Step(1, 0.2);  // 0.1 s scaled, 0.2 s unscaled
  auto scaled = GTween::To(0, 10, 1);
  auto unscaled = GTween::To(0, 10, 1);
  unscaled->SetIgnoreEngineTimeScale(true);
  int completions = 0;
  std::vector<double> seen;
  // Its 0.05 s are shorter than the 0.1 s step, so the first update carries it past its end and
  // completes it.
  auto shortOne = GTween::To(5, 7, 0.05);
  shortOne->OnUpdate([&](GTweener& t) { seen.push_back(t.value()); }).OnComplete([&](GTweener&) {
    ++completions;
  });

  TweenManager::Update();
  // Values run linearly from 0 to 10 over 1 s: 0.1 s of scaled time gives 1.0, and 0.2 s of
  // unscaled time gives 2.0.
  EXPECT_DOUBLE_EQ(scaled->value(), 1.0);
  EXPECT_DOUBLE_EQ(unscaled->value(), 2.0);
  EXPECT_EQ(seen, std::vector<double>{7.0}) << "a tween past its end lands on the end value";
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TweenManager::TweenCount(), 2u);

  TweenManager::Update();
  EXPECT_EQ(completions, 1) << "a finished tween runs no more";
  // Kill(true) jumps to the end value, 10. The unscaled tween has had three updates of 0.2 s by
  // the last check, 0.6 s of its 1 s, so it is the one still counted.
  scaled->Kill(true);
  EXPECT_DOUBLE_EQ(scaled->value(), 10.0);
  TweenManager::Update();
  EXPECT_EQ(TweenManager::TweenCount(), 1u);
}

TEST_F(TweensTest, CleaningReleasesCallbacksWithoutRunningThemEvenForTweensStillHeld) {
  auto owner = std::make_shared<int>(0);
  std::weak_ptr<int> watch = owner;
  auto held = GTween::To(0, 1, 10);
  held->OnUpdate([owner](GTweener&) { ++*owner; }).OnComplete([owner](GTweener&) { ++*owner; });
  // From here the two callbacks hold the only owning references, so the weak pointer expires only
  // if both are released.
  owner.reset();

  TweenManager::Clean();
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(held->killed());
  EXPECT_EQ(TweenManager::TweenCount(), 0u);
  // Time moves on after the cleaning, so a held value still at 0 shows that the manager no longer
  // advances this tween.
  Step(1, 0.5);
  TweenManager::Update();
  EXPECT_DOUBLE_EQ(held->value(), 0.0);
}

TEST_F(TweensTest, ACallbackMayCleanTheManagerThatRunsIt) {
  Step(1, 0.1);
  // Gives the callback an owned object, so releasing the callback has something to destroy while
  // its body is still running.
  auto capture = std::make_shared<int>(0);
  int runs = 0;
  GTween::To(0, 1, 10)->OnUpdate([capture, &runs](GTweener&) {
    ++runs;
    TweenManager::Clean();  // releases this very callback while it runs
  });
  GTween::To(0, 1, 10)->OnUpdate([&runs](GTweener&) { ++runs; });
  TweenManager::Update();
  EXPECT_EQ(runs, 1) << "the second tween was cleaned before its turn";
  EXPECT_EQ(TweenManager::TweenCount(), 0u);
}

TEST_F(TweensTest, TheLibrarySetsValuesCompletesAndClearsWithoutCompleting) {
  std::vector<double> values;
  int completions = 0;
  DOTween::To([&](double v) { values.push_back(v); }, 0, 4, 2)->OnComplete([&] { ++completions; });
  // From 0 to 4 in 2 s, the first second sets 2.0; five more overshoot and set exactly 4.0,
  // completing once.
  DOTween::ManualUpdate(1);
  DOTween::ManualUpdate(5);
  EXPECT_EQ(values, (std::vector<double>{2.0, 4.0}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0u);

  auto owner = std::make_shared<int>(0);
  std::weak_ptr<int> watch = owner;
  auto held = DOTween::To([owner](double) { ++*owner; }, 0, 1, 10);
  held->OnComplete([&] { ++completions; });
  owner.reset();
  // With false the tweens and their setters go but the library stays initialized; with true,
  // below, the initialization goes too.
  DOTween::Clear(false);
  EXPECT_TRUE(watch.expired()) << "the setter is released";
  EXPECT_FALSE(held->IsActive());
  EXPECT_EQ(completions, 1) << "cleared tweens do not complete";
  EXPECT_TRUE(DOTween::IsInitialized()) << "the library stays set up";
  DOTween::Clear(true);
  EXPECT_FALSE(DOTween::IsInitialized());
}

TEST_F(TweensTest, ASetterMayClearTheLibraryThatRunsIt) {
  auto capture = std::make_shared<int>(0);
  DOTween::To([capture](double) { DOTween::Clear(false); }, 0, 1, 10);
  // Both tweens are active when the update starts, so the update must notice the clearing before
  // it reaches this setter.
  DOTween::To([](double) { FAIL() << "cleared before its turn"; }, 0, 1, 10);
  DOTween::ManualUpdate(1);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0u);
}

TEST(TweenDurationTest, ANegativeOrEndlessDurationIsRefused) {
  // NaN needs its own case because every ordered comparison with it is false, so a plain test for
  // a negative value would let it through.
  for (double duration : {-1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_THROW(GTweener(0, 1, duration), std::invalid_argument) << duration;
    EXPECT_THROW(DOTweenTween(0, 1, duration, nullptr), std::invalid_argument) << duration;
  }
}

}  // namespace
}  // namespace zt::platform
