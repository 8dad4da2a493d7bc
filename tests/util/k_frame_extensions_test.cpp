/*
 * Exercises text-to-number conversion, typed reads from a script argument list, coordinate helpers
 * for game objects, and the deletion and quit handling of KBehaviour. The conversion test needs no
 * engine. The other tests share a fixture that runs an engine on a manual clock, so elapsed time
 * depends only on how many frames a test runs. Failures show up either as exceptions or as error
 * entries in the shared console, which the fixture empties before each test. KBehaviour keeps
 * static events and a static quit flag, so these are reset around each test too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logging/log_testing.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/text/composite_format.hpp"
#include "platform/text/number_parse.hpp"
#include "util/k_behaviour.hpp"
#include "util/k_frame_extensions.hpp"

namespace zt::util {
namespace {

using platform::FormatError;
using platform::NumberOverflowError;

// Null and empty text count as zero and surrounding spaces are ignored. A comma is accepted as a
// digit separator by ToFloat but refused by ToInt32. Malformed text raises FormatError, while a
// well-formed number outside the target type raises NumberOverflowError.
TEST(KFrameExtensions, TextToNumber) {
  EXPECT_EQ(ToInt32(std::nullopt), 0);
  EXPECT_EQ(ToInt32(""), 0);
  EXPECT_EQ(ToInt32(" 12 "), 12);
  // The value lies below the 32-bit minimum of -2147483648, so the case passes only if the parse
  // is 64 bits wide throughout.
  EXPECT_EQ(ToInt64("-9000000000"), -9000000000);
  EXPECT_EQ(ToByte("255"), 255);
  // A minus sign alone does not disqualify the text for an unsigned type; the value is what has to
  // fit, and zero does.
  EXPECT_EQ(ToByte("-0"), 0);
  EXPECT_EQ(ToFloat("1,234.5"), 1234.5f);
  EXPECT_EQ(ToFloat("2e3"), 2000.0f);
  EXPECT_EQ(ToFloat(std::nullopt), 0.0f);
  EXPECT_THROW(ToInt32("12.5"), FormatError);
  EXPECT_THROW(ToInt32("1,2"), FormatError);
  // One past the largest byte, 255. The next case does the same for Int32, whose largest value is
  // 2147483647.
  EXPECT_THROW(ToByte("256"), NumberOverflowError);
  EXPECT_THROW(ToInt32("2147483648"), NumberOverflowError);
  EXPECT_THROW(ToFloat("x"), FormatError);
}

class WithEngine : public ::testing::Test {
 protected:
  // engine_ is built before this body runs, so whatever its start-up writes to the console is
  // cleared and cannot upset the error counts in the tests.
  WithEngine() : engine_(Options()) {
    logging::ResetLogState();
    platform::Console().ClearEntries();
    KBehaviour::ResetStaticStateForTesting();
  }
  // Handlers on the static events capture test locals by reference, and a quit flag left set would
  // turn later deletes into no-ops. The body runs before engine_ is destroyed, so the reset comes
  // ahead of the engine's own teardown.
  ~WithEngine() override { KBehaviour::ResetStaticStateForTesting(); }
  static platform::EngineOptions Options() {
    platform::EngineOptions options;
    // Each frame advances time by half a second, so a delay of 2 s needs four frames.
    options.clock = std::make_unique<platform::ManualClock>(0.5);
    return options;
  }
  std::vector<std::string> Errors() const { return platform::Console().Messages(platform::LogType::Error); }

  platform::Engine engine_;
};

TEST_F(WithEngine, GetReadsTypedArguments) {
  // The elements are, by index: 0 an integer, 1 numeric text, 2 a fraction, 3 a boolean, 4 an
  // empty value and 5 text that is no number.
  const std::vector<ScriptValue> args{std::int64_t{7},  std::string("12"), 2.5, true,
                                      std::monostate{}, std::string("abc")};
  EXPECT_EQ(Get<int>(args, 0, true), 7);
  EXPECT_EQ(Get<int>(args, 1, true), 12);
  EXPECT_EQ(Get<int>(args, 2, true), 2);  // half to even
  EXPECT_EQ(Get<double>(args, 2, true), 2.5);
  EXPECT_EQ(Get<bool>(args, 3, true), true);
  EXPECT_EQ(Get<std::string>(args, 0, true), "7");
  EXPECT_EQ(Get<std::string>(args, 3, true), "True");
  EXPECT_EQ(Get<int>(args, 4, true), 0);  // a missing element: no message
  // Proves that the conversions so far were silent, so the single error counted below can only
  // come from element 5.
  EXPECT_TRUE(Errors().empty());

  // Unlike ToInt32, which throws on such text, Get falls back to the default value and reports the
  // failure as one error entry.
  EXPECT_EQ(Get<int>(args, 5, true), 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("[Error get from object[],  'abc' change to type System.Int32"),
            std::string::npos)
      << Errors()[0];
}

TEST_F(WithEngine, GetPastTheEndLogsOnlyWhenAsked) {
  const std::vector<ScriptValue> args{std::int64_t{1}, std::int64_t{2}};
  // Offset 2 is the first index past a two-element list. The result is 0 with or without the last
  // argument, which only decides whether an error is logged.
  EXPECT_EQ(Get<int>(args, 2, false), 0);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Get<int>(args, 2, true), 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("[GetArg] 2 args - offset: 2"), std::string::npos) << Errors()[0];
}

// The parent sits at x = 10 with scale 2, so a world coordinate is the parent's position plus
// twice the local one. World and local values therefore differ, and a helper that mixed them up
// would fail.
TEST_F(WithEngine, CoordinatesOfWorldAndLocalPositions) {
  auto parent = platform::GameObject::Create("parent");
  parent.Get()->GetTransform().localPosition = {10.0f, 0.0f, 0.0f};
  parent.Get()->GetTransform().localScale = {2.0f, 2.0f, 2.0f};
  auto child = platform::GameObject::Create("child", parent);
  auto& c = *child.Get();
  SetLocalPositionY(c, 3.0f);
  EXPECT_FLOAT_EQ(GetLocalPositionY(c), 3.0f);
  EXPECT_FLOAT_EQ(GetPositionY(c), 6.0f);  // scaled by the parent
  // The setter must convert back to local space: (14 - 10) / 2 = 2.
  SetPositionX(c, 14.0f);
  EXPECT_FLOAT_EQ(GetPositionX(c), 14.0f);
  EXPECT_FLOAT_EQ(GetLocalPositionX(c), 2.0f);
  EXPECT_FLOAT_EQ(GetPositionY(c), 6.0f);  // the other coordinates stay
  SetPositionZ(c, -4.0f);
  EXPECT_FLOAT_EQ(GetLocalPositionZ(c), -2.0f);
  // The scale is written as the local value; the parent's factor of 2 is not divided out.
  SetLocalScale(c, {1.0f, 2.0f, 3.0f});
  EXPECT_EQ(c.GetTransform().localScale, glm::vec3(1.0f, 2.0f, 3.0f));
  SetLocalScaleZero(c);
  EXPECT_EQ(c.GetTransform().localScale, glm::vec3(0.0f));
  EXPECT_EQ(ToVector2({1.0f, 2.0f, 3.0f}), glm::vec2(1.0f, 2.0f));
}

TEST_F(WithEngine, DestroyRaisesOwnEventThenStaticEvent) {
  auto object = platform::GameObject::Create("k");
  auto behaviour = object.Get()->AddComponent<KBehaviour>();
  std::vector<std::string> order;
  // The handler records whether the destroyed flag is already set when the component's own event
  // is raised; "own-early" would mean the event came before the flag.
  behaviour.Get()->DestroyEvent.Add(
      [&](KBehaviour& k) { order.push_back(k.IsDestroyed() ? "own" : "own-early"); });
  KBehaviour::StaticDestroyEvent().Add([&](KBehaviour&) { order.push_back("static"); });
  EXPECT_FALSE(behaviour.Get()->IsDestroyed());
  EXPECT_EQ(behaviour.Get()->TimeScale(), 1.0f);
  EXPECT_EQ(&behaviour.Get()->CachedGameObject(), object.Get());
  behaviour.Get()->DeleteSelf();
  engine_.RunFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"own", "static"}));
  EXPECT_NE(object.Get(), nullptr);  // only the component went
}

TEST_F(WithEngine, DeleteWaitsItsTimeAndDoesNothingOnceQuitting) {
  auto early = platform::GameObject::Create("early");
  auto late = platform::GameObject::Create("late");
  auto earlyK = early.Get()->AddComponent<KBehaviour>();
  auto lateK = late.Get()->AddComponent<KBehaviour>();
  // Two frames make 1 s, so the object must still exist; six frames make 3 s, well past the 2 s
  // delay.
  earlyK.Get()->Delete(2.0f);
  engine_.RunFrames(2);  // 1 s
  EXPECT_NE(early.Get(), nullptr);
  engine_.RunFrames(4);
  EXPECT_EQ(early.Get(), nullptr);

  int quitEvents = 0;
  KBehaviour::ApplicationQuitEvent().Add([&] { ++quitEvents; });
  // Two quit calls raise the event twice, but the log line appears once.
  lateK.Get()->OnApplicationQuit();
  lateK.Get()->OnApplicationQuit();
  EXPECT_TRUE(KBehaviour::IsApplicationQuited());
  EXPECT_EQ(quitEvents, 2);
  auto infos = platform::Console().Messages(platform::LogType::Log);
  EXPECT_EQ(
      std::count_if(infos.begin(), infos.end(),
                    [](const std::string& m) { return m.find("OnApplicationQuit!") != std::string::npos; }),
      1);
  // After quitting, both the delayed and the immediate form are ignored. Ten frames are 5 s, more
  // than enough for the 2 s delay to have run out.
  lateK.Get()->Delete(2.0f);
  lateK.Get()->Delete();
  engine_.RunFrames(10);
  EXPECT_NE(late.Get(), nullptr);
}

// The engine destroys the object when the time is up, whatever became of the component that
// asked for it.
TEST_F(WithEngine, DelayedDeleteOutlivesTheComponentThatAskedForIt) {
  auto object = platform::GameObject::Create("k");
  auto behaviour = object.Get()->AddComponent<KBehaviour>();
  behaviour.Get()->Delete(2.0f);
  // Removes the component while the delete of its object is still pending. The object is present
  // at 1 s and gone by 3 s, so the timer does not depend on the component.
  behaviour.Get()->DeleteSelf();
  engine_.RunFrames(2);  // 1 s
  EXPECT_NE(object.Get(), nullptr);
  engine_.RunFrames(4);
  EXPECT_EQ(object.Get(), nullptr);
}

}  // namespace
}  // namespace zt::util
