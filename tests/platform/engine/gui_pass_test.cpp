// The GUI pass: where it sits in the frame, who gets it, and what a failure in it does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "recorder.hpp"
#include "support/engine_fixture.hpp"

namespace zt::testing {
namespace {

using platform::Component;
using platform::EndOfFrame;
using platform::FramePhase;
using platform::GameObject;
using platform::Routine;
using ::testing::ElementsAre;

class GuiPassTest : public RecordLog, public EngineTest {};

// The coroutine keeps a plain pointer, so the recorder has to live until the routine resumes at
// the end of the frame.
Routine AtEndOfFrame(Recorder* self) {
  co_await EndOfFrame{};
  self->Note("EndOfFrame");
}

TEST_F(GuiPassTest, RunsAfterTheLateUpdateHooksAndBeforeEndOfFrame) {
  auto probe = GameObject::Create("Probe")->AddComponent<Recorder>(log, "P");
  probe->logGui = true;
  engine().AddFrameHook(FramePhase::LateUpdate, [&] { log.push_back("LateUpdateHook"); });
  engine().AddFrameHook(FramePhase::Gui, [&] { log.push_back("GuiHook"); });
  probe->StartRoutine(AtEndOfFrame(probe.Get()));
  // Drops the Awake entry written by AddComponent; what follows is one complete frame, in which
  // Start still precedes the first Update.
  log.clear();
  Step();
  EXPECT_THAT(log, ElementsAre("P.Start", "P.Update", "P.LateUpdate", "LateUpdateHook", "P.OnGUI", "GuiHook",
                               "P.EndOfFrame"));
}

TEST_F(GuiPassTest, OnlyActiveEnabledComponentsDrawInSceneOrder) {
  auto first = GameObject::Create("First")->AddComponent<Recorder>(log, "First");
  auto hidden = GameObject::Create("Hidden");
  auto inHidden = hidden->AddComponent<Recorder>(log, "InHidden");
  auto disabled = GameObject::Create("Disabled")->AddComponent<Recorder>(log, "Disabled");
  auto last = GameObject::Create("Last")->AddComponent<Recorder>(log, "Last");
  // All four are told to log their drawing, so a missing OnGUI line can only come from the
  // inactive object or the disabled component.
  for (Recorder* r : {first.Get(), inHidden.Get(), disabled.Get(), last.Get()}) r->logGui = true;
  hidden->SetActive(false);
  disabled->SetEnabled(false);
  // The first frame uses up the Start calls and its log is dropped; the second shows the phases
  // alone. Each phase goes through all components before the next begins.
  Step();
  log.clear();
  Step();
  EXPECT_THAT(log, ElementsAre("First.Update", "Last.Update", "First.LateUpdate", "Last.LateUpdate",
                               "First.OnGUI", "Last.OnGUI"));
}

struct GuiThrower : Component {
  void OnGUI() override { throw std::runtime_error("draw failed"); }
};

TEST_F(GuiPassTest, AFailingDrawIsLoggedAndTheOthersStillDraw) {
  // Created first, so it comes before Good in scene order and its exception would cut off Good's
  // drawing if it ended the pass.
  GameObject::Create("Bad")->AddComponent<GuiThrower>();
  auto good = GameObject::Create("Good")->AddComponent<Recorder>(log, "Good");
  good->logGui = true;
  Step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Good.OnGUI"), 1);
  std::vector<std::string> exceptions;
  for (const auto& e : platform::Console().Entries())
    if (e.type == platform::LogType::Exception) exceptions.push_back(e.message + " @ " + e.stackTrace);
  // Exactly one entry for the one frame, naming the object, the component type and the callback
  // that failed.
  EXPECT_THAT(exceptions, ElementsAre("runtime_error: draw failed @ Bad.GuiThrower.OnGUI"));
}

}  // namespace
}  // namespace zt::testing
