// The frame: phase order, the component life cycle, enabled and active flags, focus and pause.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/engine/engine.hpp"
#include "recorder.hpp"
#include "support/engine_fixture.hpp"

namespace zt::testing {
namespace {

using platform::Component;
using platform::EndOfFrame;
using platform::FramePhase;
using platform::GameObject;
using platform::Handle;
using platform::NextFrame;
using platform::Routine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The tests drive a real engine frame by frame through Step and compare what its callbacks wrote
// with an exact expected sequence. Recorder components, routines, frame hooks and queued
// operations append to one log vector, so the position of an entry shows when in the frame it ran.
// Recorder keeps a reference to that vector, so the log base must be built before the engine and
// destroyed after it. Several tests clear the log after setup, because Awake entries are written
// while components are being added.
class FrameTest : public RecordLog, public EngineTest {};

// Starting this routine logs nothing, as it runs only to the first wait. Frame 1 then resumes it
// after Update, and again at the end of the frame. The second pass awaits NextFrame in that last
// phase, so it goes on in frame 2, and two passes fill the two frames stepped.
Routine EveryPhase(Recorder* self) {
  for (int i = 0; i < 2; ++i) {
    co_await NextFrame{};
    self->Note("Routine");
    co_await EndOfFrame{};
    self->Note("EndOfFrame");
  }
}

TEST_F(FrameTest, RunsEveryPhaseInOrderOverTwoFrames) {
  engine().GetTime().SetFixedDeltaTime(1.0 / 30.0);  // one fixed step per frame
  auto object = GameObject::Create("Probe");
  auto probe = object->AddComponent<Recorder>(log, "P");
  probe->logFixedSteps = true;
  probe->RegisterOperation("Ping",
                           [&](const std::string& text) { log.push_back("P.Message(" + text + ")"); });
  probe->RegisterOperation("Later", [&] { log.push_back("P.Invoke"); });
  probe->StartRoutine(EveryPhase(probe.Get()));
  engine().AddFrameHook(FramePhase::Destroys, [&] { log.push_back("Destroys"); });
  // Three kinds of work are queued in one call, yet they land in different places: posted work and
  // the message before Update, the invocation after the routines.
  auto queueWork = [&] {
    platform::MainThread().Post([&] { log.push_back("MainThreadWork"); });
    platform::SendMessage("Probe", "Ping", "hi");
    probe->Invoke("Later", 0);
  };
  queueWork();
  // Frame 1 still has its invocation phase to come when this runs, but the new zero-delay Invoke
  // waits for frame 2. Hence the expected log holds one P.Invoke per frame, not two in frame 1.
  probe->onUpdate = [&] { queueWork(); };  // queued in frame 1, delivered in frame 2

  Step(2);

  EXPECT_THAT(log, ElementsAreArray<std::string>({
                       "P.Awake",
                       // frame 1
                       "P.Start",
                       "P.FixedUpdate",
                       "MainThreadWork",
                       "P.Message(hi)",
                       "P.Update",
                       "P.Routine",
                       "P.Invoke",
                       "P.LateUpdate",
                       "P.EndOfFrame",
                       "Destroys",
                       // frame 2
                       "P.FixedUpdate",
                       "MainThreadWork",
                       "P.Message(hi)",
                       "P.Update",
                       "P.Routine",
                       "P.Invoke",
                       "P.LateUpdate",
                       "P.EndOfFrame",
                       "Destroys",
                   }));
}

TEST_F(FrameTest, AwakeRunsInsideAddAndStartOnceBeforeTheFirstUpdate) {
  auto object = GameObject::Create("A");
  object->AddComponent<Recorder>(log, "A");
  EXPECT_THAT(log, ElementsAre("A.Awake"));
  Step(3);
  EXPECT_THAT(log, ElementsAre("A.Awake", "A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate",
                               "A.Update", "A.LateUpdate"));
}

// Each phase goes through both components before the next phase begins, so an Update can rely on
// the Start of the other component having run.
TEST_F(FrameTest, StartsOfAFrameRunBeforeAnyUpdate) {
  auto a = GameObject::Create("A")->AddComponent<Recorder>(log, "A");
  auto b = GameObject::Create("B")->AddComponent<Recorder>(log, "B");
  log.clear();
  Step();
  EXPECT_THAT(log, ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

// A component added in mid-frame gets Awake inside the add, but no Start, Update or LateUpdate
// until the next frame. There its Start comes ahead of A.Update, together with the other starts of
// that frame.
TEST_F(FrameTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
  auto a = GameObject::Create("A")->AddComponent<Recorder>(log, "A");
  a->onUpdate = [&] {
    a->onUpdate = nullptr;
    a->AddComponent<Recorder>(log, "New");
  };
  Step();
  EXPECT_THAT(log, ElementsAre("A.Awake", "A.Start", "A.Update", "New.Awake", "A.LateUpdate"));
  log.clear();
  Step();
  EXPECT_THAT(log, ElementsAre("New.Start", "A.Update", "New.Update", "A.LateUpdate", "New.LateUpdate"));
}

TEST_F(FrameTest, DisabledComponentsAndInactiveObjectsGetNoFrameCalls) {
  auto parent = GameObject::Create("Parent");
  auto child = GameObject::Create("Child", parent);
  auto disabled = parent->AddComponent<Recorder>(log, "Disabled");
  auto inChild = child->AddComponent<Recorder>(log, "Child");
  disabled->SetEnabled(false);
  parent->SetActive(false);
  log.clear();
  Step(2);
  EXPECT_THAT(log, IsEmpty());
  // Neither the child nor its component was switched off; the inactive parent alone makes this
  // false.
  EXPECT_FALSE(inChild->IsActiveAndEnabled());

  parent->SetActive(true);
  Step();
  EXPECT_THAT(log, ElementsAre("Child.Start", "Child.Update", "Child.LateUpdate"));

  log.clear();
  disabled->SetEnabled(true);  // Start is deferred until the component is first enabled
  Step();
  // Child started a frame earlier, yet Disabled updates first, so the update order does not follow
  // the order of the Start calls.
  EXPECT_THAT(log, ElementsAre("Disabled.Start", "Disabled.Update", "Child.Update", "Disabled.LateUpdate",
                               "Child.LateUpdate"));
}

TEST_F(FrameTest, FixedStepsFollowScaledTime) {
  auto a = GameObject::Create("A")->AddComponent<Recorder>(log, "A");
  a->logFixedSteps = true;
  engine().GetTime().SetFixedDeltaTime(0.02);
  auto fixedSteps = [&] { return std::count(log.begin(), log.end(), "A.FixedUpdate"); };
  Step(1, 0.05);  // 2 steps, 0.01 left over
  EXPECT_EQ(fixedSteps(), 2);
  // The 0.01 s left over has to carry into this frame. Without it, 0.03 s would give a single step
  // of 0.02 s and a total of 3.
  Step(1, 0.03);  // 0.04 due: 2 more
  EXPECT_EQ(fixedSteps(), 4);
  platform::Time::SetTimeScale(0);
  // At scale 0 these ten frames add no scaled time, so no fixed step falls due however long they
  // last.
  Step(10, 0.05);
  EXPECT_EQ(fixedSteps(), 4);
}

TEST_F(FrameTest, TimeAdvancesScaledAndUnscaled) {
  Step(3, 0.1);
  platform::Time::SetTimeScale(0.5);
  Step(2, 0.1);
  EXPECT_EQ(platform::Time::FrameCount(), 5);
  EXPECT_NEAR(platform::Time::UnscaledTime(), 0.5, 1e-9);
  // Three frames at full scale give 0.3 s and two at half scale give 2 * 0.1 * 0.5 = 0.1 s.
  EXPECT_NEAR(platform::Time::ScaledTime(), 0.4, 1e-9);
  EXPECT_NEAR(platform::Time::DeltaTime(), 0.05, 1e-9);
  EXPECT_NEAR(platform::Time::UnscaledDeltaTime(), 0.1, 1e-9);
  EXPECT_NEAR(platform::Time::RealtimeSinceStartup(), 0.5, 1e-9);
  EXPECT_THROW(platform::Time::SetTimeScale(-1), std::invalid_argument);
  // The rejected scale of -1 leaves no entry: the one trace line comes from the valid call.
  EXPECT_EQ(platform::Trace().Texts("engine"), (std::vector<std::string>{"engine:Time.timeScale(0.5)"}));
}

TEST_F(FrameTest, FocusAndPauseReachActiveEnabledComponents) {
  auto a = GameObject::Create("A")->AddComponent<Recorder>(log, "A");
  auto b = GameObject::Create("B")->AddComponent<Recorder>(log, "B");
  b->SetEnabled(false);
  log.clear();
  engine().SetApplicationFocus(false);
  engine().SetApplicationPause(true);
  // Both calls reach the component before they return, with no Step in between, and the disabled B
  // hears neither.
  EXPECT_THAT(log, ElementsAre("A.Focus(false)", "A.Pause(true)"));
  EXPECT_FALSE(platform::Application::IsFocused());
}

struct Thrower : Component {
  int updates = 0;
  void Awake() override { throw std::runtime_error("awake failed"); }
  void Update() override {
    // Counted before the throw, so the test can tell that Update is called again in the next frame
    // although it failed in this one.
    ++updates;
    throw std::runtime_error("update failed");
  }
};

TEST_F(FrameTest, ExceptionInACallbackIsLoggedAndTheEngineGoesOn) {
  auto object = GameObject::Create("Bad");
  auto thrower = object->AddComponent<Thrower>();  // Awake throws inside the add: logged, not thrown
  // Created after the thrower so that its updates come later in the same phase; they would be
  // missing if an exception cut the phase short.
  auto after = GameObject::Create("Good")->AddComponent<Recorder>(log, "Good");
  Step(2);
  EXPECT_EQ(thrower->updates, 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Good.Update"), 2);
  auto entries = platform::Console().Entries();
  std::vector<std::string> exceptions;
  for (const auto& e : entries)
    if (e.type == platform::LogType::Exception) exceptions.push_back(e.message + " @ " + e.stackTrace);
  // The message is the exception type without its namespace, then the what() text. The stack trace
  // field names the object, the component type and the callback.
  EXPECT_THAT(exceptions, ElementsAre("runtime_error: awake failed @ Bad.Thrower.Awake",
                                      "runtime_error: update failed @ Bad.Thrower.Update",
                                      "runtime_error: update failed @ Bad.Thrower.Update"));
}

TEST_F(FrameTest, FrameHooksRunAtTheEndOfTheirPhaseUntilRemoved) {
  auto a = GameObject::Create("A")->AddComponent<Recorder>(log, "A");
  auto id = engine().AddFrameHook(FramePhase::Update, [&] { log.push_back("hook"); });
  log.clear();
  Step();
  engine().RemoveFrameHook(id);
  Step();
  EXPECT_THAT(log, ElementsAre("A.Start", "A.Update", "hook", "A.LateUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(FrameTest, KeyChangesShowInTheNextFrameForOneFrame) {
  using platform::Input;
  using platform::KeyCode;
  auto a = GameObject::Create("A")->AddComponent<Recorder>(log, "A");
  a->onUpdate = [&] {
    std::string state;
    if (Input::GetKeyDown(KeyCode::Escape)) state += " down";
    if (Input::GetKey(KeyCode::Escape)) state += " held";
    if (Input::GetKeyUp(KeyCode::Escape)) state += " up";
    log.push_back("escape:" + state);
  };
  Input::Press(KeyCode::Escape);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // not before the next frame
  Step(2);
  Input::Release(KeyCode::Escape);
  Step(2);
  // Press and release both happen before the next frame, so that frame reports down and up
  // together, and not held. A separate Press and Release spread the same changes over frames 1 to
  // 3.
  Input::Tap(KeyCode::Escape);
  Step();
  std::vector<std::string> seen;
  for (const auto& line : log)
    if (line.starts_with("escape:")) seen.push_back(line);
  EXPECT_THAT(seen,
              ElementsAre("escape: down held", "escape: held", "escape: up", "escape:", "escape: down up"));
}

}  // namespace
}  // namespace zt::testing
