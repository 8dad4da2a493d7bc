// Routines: first step inside the start call, waits under time scale 0, nesting, stopping, host
// destruction, exceptions, and a wait of a later layer's own kind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "support/engine_fixture.hpp"

namespace zt::testing {
namespace {

using platform::Component;
using platform::EndOfFrame;
using platform::GameObject;
using platform::Handle;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::WaitRealtime;
using platform::WaitSeconds;
using ::testing::ElementsAre;

// The tests start coroutines on a host component and step the engine, and the routines write to a
// shared log that shows how far each has come. StartRoutine runs the body up to its first wait and
// returns a handle; after that the engine resumes it in the phase its wait asks for. A routine
// ends by finishing, by throwing, by being stopped or with its host. Ending it early destroys its
// locals, and some of those write to the log, so the log must still exist while the engine shuts
// down.
struct RoutineLog {
  std::vector<std::string> log;  // outlives the engine, whose shutdown ends the routines
};

class RoutineTest : public RoutineLog, public EngineTest {
 protected:
  Handle<Component> host = GameObject::Create("Host")->AddComponent<Component>();
};

// The log comes in as a pointer because a coroutine keeps copies of its parameters across waits; a
// pointer copy still leads to the fixture's vector.
Routine Steps(std::vector<std::string>* log) {
  log->push_back("first");
  co_await NextFrame{};
  log->push_back("second");
  co_await NextFrame{};
  log->push_back("third");
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  RoutineHandle r = host->StartRoutine(Steps(&log));
  EXPECT_THAT(log, ElementsAre("first"));
  EXPECT_TRUE(r.Running());
  Step();
  EXPECT_THAT(log, ElementsAre("first", "second"));
  Step();
  EXPECT_THAT(log, ElementsAre("first", "second", "third"));
  // Three parts need only two frames, since the first ran in the start call. The handle reports
  // the end in the same frame as the last part.
  EXPECT_FALSE(r.Running());
}

Routine Sleeper(std::vector<std::string>* log, double seconds) {
  co_await WaitSeconds{seconds};
  log->push_back("woke");
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTimeAndNeverEndsWhileTimeIsStopped) {
  host->StartRoutine(Sleeper(&log, 1.0));
  Step(29);  // 0.967 s
  EXPECT_TRUE(log.empty());
  platform::Time::SetTimeScale(0);
  Step(300);  // ten unscaled seconds
  EXPECT_TRUE(log.empty());
  platform::Time::SetTimeScale(1);
  // The wait keeps its progress across the stop: 29/30 s before it, nothing during it and 1/30 s
  // now. A wait that began again would need 30 more frames.
  Step(1);  // exactly 1 s of scaled time
  EXPECT_THAT(log, ElementsAre("woke"));
}

TEST_F(RoutineTest, WaitRealtimeIgnoresTheTimeScale) {
  // The lambda takes the log as an argument and captures nothing. Captures live in the closure, a
  // temporary that is gone after this statement, while parameters are copied into the coroutine
  // and last as long as it does.
  host->StartRoutine([](std::vector<std::string>* out) -> Routine {
    co_await WaitRealtime{0.5};
    out->push_back("woke");
  }(&log));
  platform::Time::SetTimeScale(0);
  Step(15, 1.0 / 30);
  EXPECT_THAT(log, ElementsAre("woke"));
}

TEST_F(RoutineTest, ZeroSecondWaitResumesNextFrameEvenWhenTimeIsStopped) {
  platform::Time::SetTimeScale(0);
  host->StartRoutine(Sleeper(&log, 0));
  // Even a wait of zero seconds suspends: the routine does not run on inside the start call.
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_THAT(log, ElementsAre("woke"));
}

struct Phases : Component {
  // Has to be set between AddComponent and the first Step, because Update and LateUpdate use it
  // without a null check.
  std::vector<std::string>* log = nullptr;
  void Update() override { log->push_back("Update@" + std::to_string(platform::Time::FrameCount())); }
  void LateUpdate() override { log->push_back("LateUpdate"); }
};

Routine FramePhases(std::vector<std::string>* log) {
  co_await EndOfFrame{};  // started outside a frame: the first frame's end
  log->push_back("EndOfFrame@" + std::to_string(platform::Time::FrameCount()));
  co_await NextFrame{};
  log->push_back("NextFrame@" + std::to_string(platform::Time::FrameCount()));
  co_await EndOfFrame{};
  log->push_back("EndOfFrame@" + std::to_string(platform::Time::FrameCount()));
  co_await EndOfFrame{};  // awaited in the end-of-frame phase: the next frame's end
  log->push_back("EndOfFrame@" + std::to_string(platform::Time::FrameCount()));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeInTheirPhases) {
  auto phases = host->AddComponent<Phases>();
  phases->log = &log;
  host->StartRoutine(FramePhases(&log));
  Step(3);
  // NextFrame resumes between Update and LateUpdate. An EndOfFrame awaited there ends in the same
  // frame, but one awaited at the end of frame 2 waits for frame 3.
  EXPECT_THAT(log, ElementsAre("Update@1", "LateUpdate", "EndOfFrame@1", "Update@2", "NextFrame@2",
                               "LateUpdate", "EndOfFrame@2", "Update@3", "LateUpdate", "EndOfFrame@3"));
}

Routine Inner(std::vector<std::string>* log, int frames) {
  log->push_back("inner start");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log) {
  log->push_back("outer start");
  co_await Inner(log, 2);
  log->push_back("outer after inner");
  co_await Inner(log, 0);  // ends inside its first step: no frame passes
  log->push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheOuterWaitsForIt) {
  auto r = host->StartRoutine(Outer(&log));
  EXPECT_THAT(log, ElementsAre("outer start", "inner start"));
  Step();
  // The inner routine has used up its first wait and is in its second, so nothing new is logged in
  // frame 1.
  EXPECT_EQ(log.size(), 2u);
  Step();
  // All the rest happens in frame 2: the inner loop ends, the outer routine goes on at once, and
  // the second Inner, with zero frames to wait, runs from start to end without suspending.
  EXPECT_THAT(log, ElementsAre("outer start", "inner start", "inner end", "outer after inner", "inner start",
                               "inner end", "outer end"));
  EXPECT_FALSE(r.Running());
}

Routine FailsAfterAFrame() {
  co_await NextFrame{};
  throw std::runtime_error("inner failed");
}

Routine CatchesNested(std::vector<std::string>* log) {
  // The try block stays in force across the suspension, so it catches an exception thrown a frame
  // after the await began.
  try {
    co_await FailsAfterAFrame();
  } catch (const std::exception& e) {
    log->push_back(std::string("caught ") + e.what());
  }
}

TEST_F(RoutineTest, NestedExceptionComesOutOfTheAwait) {
  host->StartRoutine(CatchesNested(&log));
  Step();
  EXPECT_THAT(log, ElementsAre("caught inner failed"));
  EXPECT_TRUE(platform::Console().Messages(platform::LogType::Exception).empty());
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsForItsEnd) {
  auto worker = host->StartRoutine(Inner(&log, 3));
  host->StartRoutine([](std::vector<std::string>* out, RoutineHandle w) -> Routine {
    // Awaiting the handle joins the running routine and does not start it again, so there is one
    // "inner start". The waiter resumes in frame 3, the frame in which the worker ends.
    co_await w;
    out->push_back("waiter done");
  }(&log, worker));
  Step(3);
  EXPECT_THAT(log, ElementsAre("inner start", "inner end", "waiter done"));
}

// Shows that stopping a routine destroys its coroutine frame, locals included, and does not merely
// cease to resume it.
struct Sentinel {
  std::vector<std::string>* log;
  ~Sentinel() { log->push_back("local destroyed"); }
};

Routine Forever(std::vector<std::string>* log) {
  Sentinel sentinel{log};
  while (true) co_await NextFrame{};
}

Routine ForeverNested(std::vector<std::string>* log) {
  Sentinel sentinel{log};
  co_await Forever(log);
}

TEST_F(RoutineTest, StopAllRoutinesEndsThemAndRunsDestructors) {
  auto a = host->StartRoutine(Forever(&log));
  auto b = host->StartRoutine(ForeverNested(&log));
  auto elsewhere = GameObject::Create("Other")->AddComponent<Component>();
  auto c = elsewhere->StartRoutine(Forever(&log));
  Step(2);
  host->StopAllRoutines();
  // One entry comes from a and two from b, whose nested routine has a Sentinel of its own. The
  // routine on the other host adds none, as it is still running.
  EXPECT_THAT(log, ElementsAre("local destroyed", "local destroyed", "local destroyed"));
  EXPECT_EQ(platform::Trace().Texts("engine"),
            (std::vector<std::string>{"engine:Component.StopAllRoutines(Host.Component)"}));
  EXPECT_FALSE(a.Running());
  EXPECT_FALSE(b.Running());
  EXPECT_TRUE(c.Running());
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
  auto a = host->StartRoutine(Forever(&log));
  auto b = host->StartRoutine(Forever(&log));
  host->StopRoutine(a);
  EXPECT_FALSE(a.Running());
  EXPECT_TRUE(b.Running());
}

TEST_F(RoutineTest, RoutineEndsWithItsHost) {
  struct Case {
    const char* name;
    std::function<void(Handle<Component>)> end;
  };
  for (const auto& c : std::vector<Case>{
           {"DestroyImmediate component", [](Handle<Component> h) { platform::DestroyImmediate(h); }},
           {"Destroy object", [](Handle<Component> h) { platform::Destroy(h->OwnerHandle()); }},
           {"deactivate object", [](Handle<Component> h) { h->Owner().SetActive(false); }},
       }) {
    log.clear();
    auto h = GameObject::Create(c.name)->AddComponent<Component>();
    auto r = h->StartRoutine(Forever(&log));
    c.end(h);
    // Needed for the Destroy case, which takes effect only at the end of a frame.
    Step();
    EXPECT_FALSE(r.Running()) << c.name;
    EXPECT_THAT(log, ElementsAre("local destroyed")) << c.name;
  }
}

TEST_F(RoutineTest, RoutineThatStopsItsOwnHostFinishesSafely) {
  auto r = host->StartRoutine([](Handle<Component> self, std::vector<std::string>* out) -> Routine {
    Sentinel sentinel{out};
    co_await NextFrame{};
    // Destroying the host does not cut off the code that is running. The routine reaches its next
    // wait, is ended there with its locals destroyed, and never resumes.
    platform::DestroyImmediate(self);
    out->push_back("still running until the next wait");
    co_await NextFrame{};
    out->push_back("never");
  }(host, &log));
  Step(3);
  EXPECT_THAT(log, ElementsAre("still running until the next wait", "local destroyed"));
  EXPECT_FALSE(r.Running());
}

TEST_F(RoutineTest, InactiveHostStartsNothing) {
  host->Owner().SetActive(false);
  auto r = host->StartRoutine(Steps(&log));
  // The first step would normally run inside the start call, so an empty log shows that the body
  // was never entered. The caller gets a handle that is not running, and the console gets an
  // error.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(r.Running());
  EXPECT_EQ(platform::Console().Messages(platform::LogType::Error).size(), 1u);
}

Routine Throws(std::vector<std::string>* log) {
  log->push_back("before");
  co_await NextFrame{};
  throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, EscapingExceptionIsLoggedAndTheEngineGoesOn) {
  auto bad = host->StartRoutine(Throws(&log));
  auto good = host->StartRoutine(Steps(&log));
  Step(3);
  EXPECT_FALSE(bad.Running());
  // Both routines share a host and the failing one was started first, yet the other still
  // completes its remaining steps.
  EXPECT_THAT(log, ElementsAre("before", "first", "second", "third"));
  auto entries = platform::Console().Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].type, platform::LogType::Exception);
  EXPECT_EQ(entries[0].message, "runtime_error: routine failed");
  EXPECT_EQ(entries[0].stackTrace, "Host.Component routine");
}

// A later layer's own awaitable: a request that some other code completes.
struct FakeRequest {
  struct Done final : platform::RoutineWait {
    std::shared_ptr<bool> finished;
    // The engine asks this while the routine waits. The frame time is ignored, because the end
    // depends on the shared flag alone.
    bool Ready(const platform::RoutineTime&) override { return *finished; }
  };
  std::shared_ptr<bool> finished = std::make_shared<bool>(false);
  // Lets a type that is not a wait itself be used with co_await. The wait shares ownership of the
  // flag, so it sees the change even though the routine holds a copy of the request.
  Done AsRoutineWait() const {
    Done d;
    d.finished = finished;
    return d;
  }
};

TEST_F(RoutineTest, CustomAwaitableResumesOnceReady) {
  FakeRequest request;
  host->StartRoutine([](FakeRequest req, std::vector<std::string>* out) -> Routine {
    co_await req;
    out->push_back("request done");
  }(request, &log));
  Step(5);
  EXPECT_TRUE(log.empty());
  *request.finished = true;
  Step();
  EXPECT_THAT(log, ElementsAre("request done"));
}

}  // namespace
}  // namespace zt::testing
