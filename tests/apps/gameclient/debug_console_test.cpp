// The runner's debugger: made inactive for the boot component, drawn once shown.
#include "debug_console.hpp"

#include <gtest/gtest.h>

#include "debuglib/debugger_component.hpp"
#include "platform/imgui/gui_recorder.hpp"
#include "support/engine_fixture.hpp"

namespace zt::gameclient {
namespace {

using platform::imgui::ControlKind;
using platform::imgui::GuiRecorder;

class DebugConsoleTest : public zt::testing::EngineTest {
 protected:
  // The default scale belongs to the class, not to one debugger, so it is dropped here to keep it
  // from reaching the next test.
  ~DebugConsoleTest() override { debuglib::DebuggerComponent::ForgetDefaultWindowScale(); }
};

TEST_F(DebugConsoleTest, TheDebuggerWaitsInactiveAndDrawsItsIconOnceShown) {
  InstallGuiRecorder();
  GuiRecorder* gui = GuiRecorder::CurrentOrNull();
  ASSERT_NE(gui, nullptr);
  InstallGuiRecorder();  // one recorder only
  EXPECT_EQ(GuiRecorder::CurrentOrNull(), gui);

  auto console = CreateDebugConsole();
  EXPECT_FALSE(console->ActiveSelf());
  auto debugger = console->GetComponent<debuglib::DebuggerComponent>();
  ASSERT_TRUE(debugger);
  EXPECT_TRUE(debugger->ActiveWindow());
  // The debugger's own window flag is already on, so the missing window shows that the inactive
  // object alone keeps it from being drawn.
  Step();
  EXPECT_EQ(gui->First(ControlKind::Window, "<b>DEBUGGER</b>"), nullptr);

  console->SetActive(true);
  Step();
  EXPECT_NE(gui->First(ControlKind::Window, "<b>DEBUGGER</b>"), nullptr);
  // Two steps follow, so that the destruction has taken effect and a later frame is recorded
  // without the window.
  platform::Destroy(*console);
  Step();
  Step();
  EXPECT_EQ(gui->First(ControlKind::Window, "<b>DEBUGGER</b>"), nullptr);
}

}  // namespace
}  // namespace zt::gameclient
