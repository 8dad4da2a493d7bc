// The debugger overlay: icon and full window, tab switching, activation and layout.
#include "debuglib/debugger_component.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debugger_fixture.hpp"
#include "platform/core/log_console.hpp"
#include "platform/imgui/clipboard.hpp"
#include "recording_window.hpp"

namespace zt::debuglib {
namespace {

using platform::Rect;
using platform::imgui::ControlKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DebuggerComponentTest : public DebuggerTest {};

TEST_F(DebuggerComponentTest, TheDefaultScaleFollowsAPortraitScreenWidth) {
  struct Case {
    int width, height;
    float scale;
  };
  // For the portrait case 1080 / 750 = 1.44. The landscape screen stays at 1 although 1920 / 750
  // is 2.56, and the square one gives 1 by either route. The scale is remembered, so each case has
  // to forget it first.
  for (const Case& c : {Case{1080, 1920, 1.44f}, Case{1920, 1080, 1.0f}, Case{750, 750, 1.0f}}) {
    SCOPED_TRACE(c.width);
    platform::Screen::SetResolution(c.width, c.height);
    DebuggerComponent::ForgetDefaultWindowScale();
    EXPECT_FLOAT_EQ(DebuggerComponent::DefaultWindowScale(), c.scale);
  }
  platform::Screen::SetResolution(1080, 1920);
  DebuggerComponent::ForgetDefaultWindowScale();
  auto debugger = AddDebugger();
  platform::Screen::SetResolution(1920, 1080);  // computed once: a later screen changes nothing
  debugger->WindowScale(3);
  debugger->ResetLayout();
  // The layout goes back from 3 to the remembered default.
  EXPECT_FLOAT_EQ(debugger->WindowScale(), 1.44f);
}

TEST_F(DebuggerComponentTest, TheIconShowsTheRateInTheWorstColourAndOpensTheWindow) {
  auto debugger = AddDebugger();
  platform::Console().LogWarning("w");
  platform::Console().LogError("e1");
  platform::Console().LogError("e2");
  // One frame of 1/35 s makes the rate exactly 35.00. With one warning and two errors, the icon
  // takes the error colour.
  Step(1, 1.0 / 35.0);
  const std::string icon = "<color=#ff0000ff><b>FPS: 35.00</b></color>";
  const auto* button = gui.First(ControlKind::Button, icon);
  ASSERT_NE(button, nullptr) << ::testing::PrintToString(gui.Texts(ControlKind::Button));
  EXPECT_EQ(button->options.width, 100.0f);
  EXPECT_EQ(button->options.height, 40.0f);
  EXPECT_NE(gui.First(ControlKind::Window, "<b>DEBUGGER</b>"), nullptr);
  // The scale sits in the GUI matrix, so rects and sizes in these tests are unscaled units.
  EXPECT_FLOAT_EQ(gui.LastPass().front().matrix[0][0], 1.44f);

  gui.Press(icon);
  // The press names the button by its text, so this frame has the same length to keep the rate in
  // that text unchanged. The flag turns here; the full window is looked for one frame later.
  Step(1, 1.0 / 35.0);
  EXPECT_TRUE(debugger->ShowFullWindow());
  Step();
  EXPECT_NE(gui.First(ControlKind::Window, "<b>ZT DEBUGGER</b>"), nullptr);
  const auto toolbars = gui.Find(ControlKind::Toolbar);
  ASSERT_FALSE(toolbars.empty());
  EXPECT_THAT(toolbars.front()->items, ElementsAre("<b>Console</b>", "<b>Information</b>", "<b>Profiler</b>",
                                                   "<b>Other</b>", "<b>Close</b>"));
}

TEST_F(DebuggerComponentTest, IconColoursRankFatalThenErrorThenWarningThenInfo) {
  struct Case {
    std::vector<platform::LogType> logs;
    const char* colour;
  };
  using platform::LogType;
  // Each pair sets a level against the one ranked just below it, so together they cover the whole
  // order. No logs at all gives white.
  const Case cases[] = {
      {{}, "#ffffffff"},
      {{LogType::Log, LogType::Warning}, "#ffeb04ff"},
      {{LogType::Warning, LogType::Error}, "#ff0000ff"},
      {{LogType::Error, LogType::Exception}, "#b23333ff"},
  };
  for (const Case& c : cases) {
    auto debugger = AddDebugger();
    for (LogType type : c.logs) platform::Console().Write(type, "x");
    Step();
    const std::vector<std::string> buttons = gui.Texts(ControlKind::Button);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_THAT(buttons.front(), ::testing::StartsWith(std::string("<color=") + c.colour));
    // The debugger goes before the next case, so that a single icon with fresh counts is on the
    // screen.
    platform::DestroyImmediate(debugger->Owner());
    Step();
  }
}

TEST_F(DebuggerComponentTest, SwitchingTabsLeavesTheOldAndEntersTheNewAndCloseKeepsTheTab) {
  auto debugger = AddDebugger({DebuggerActiveWindowType::AlwaysOpen, true});
  std::vector<std::string> log;
  RecordingWindow x("X", log), y("Y", log);
  debugger->RegisterDebuggerWindow("Group/X", &x);
  debugger->RegisterDebuggerWindow("Y", &y);
  ASSERT_TRUE(debugger->SelectDebuggerWindow("Group/X"));
  // Drops what registering and selecting recorded, so the list holds this frame alone.
  log.clear();
  Step();
  EXPECT_THAT(log, ElementsAre("X.OnUpdate", "X.OnDraw"));
  const auto toolbars = gui.Find(ControlKind::Toolbar);
  ASSERT_EQ(toolbars.size(), 2u);  // the group's toolbar comes under the root's
  EXPECT_THAT(toolbars[1]->items, ElementsAre("<b>X</b>"));

  log.clear();
  gui.Pick("<b>Y</b>");
  Step();
  // Updates run before the GUI pass, so X still gets its update in the frame that picks Y. The
  // switch then happens inside the pass, and Y is already drawn in it.
  EXPECT_THAT(log, ElementsAre("X.OnUpdate", "X.OnLeave", "Y.OnEnter", "Y.OnDraw"));

  gui.Pick("<b>Close</b>");
  Step();
  EXPECT_FALSE(debugger->ShowFullWindow());
  EXPECT_EQ(debugger->GetDebuggerWindow("Y"), &y);
  // Three frames are needed: one draws the icon, one answers the press, and one draws the full
  // window with its toolbar.
  Step();
  const std::vector<std::string> icon = gui.Texts(ControlKind::Button);
  ASSERT_EQ(icon.size(), 1u);
  gui.Press(icon.front());
  Step();
  Step();
  // Tabs count from 0: Console, Information, Profiler, Other, Group, then Y at 5, with Close after
  // them.
  EXPECT_EQ(gui.Find(ControlKind::Toolbar).front()->value, 5.0f);  // Y is still the tab
  log.clear();
  // The windows are locals that the debugger holds by address, so it is destroyed while they still
  // exist. They shut down in the order they were registered, and Y gets no OnLeave first.
  platform::DestroyImmediate(debugger->Owner());
  EXPECT_THAT(log, ElementsAre("X.Shutdown", "Y.Shutdown"));
}

TEST_F(DebuggerComponentTest, AnInactiveDebuggerGetsNoFrameOrGuiCalls) {
  auto debugger = AddDebugger({DebuggerActiveWindowType::AlwaysOpen, true});
  std::vector<std::string> log;
  RecordingWindow x("X", log);
  debugger->RegisterDebuggerWindow("X", &x);
  debugger->SelectDebuggerWindow("X");
  debugger->ActiveWindow(false);
  EXPECT_FALSE(debugger->Enabled());
  log.clear();
  Step(3);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_THAT(gui.LastPass(), IsEmpty());
  debugger->ActiveWindow(true);
  Step();
  // No OnEnter is recorded: X stayed selected while the debugger was off.
  EXPECT_THAT(log, ElementsAre("X.OnUpdate", "X.OnDraw"));
  platform::DestroyImmediate(debugger->Owner());  // before the window it holds goes
}

TEST_F(DebuggerComponentTest, TheSceneChoiceDecidesWhetherTheDebuggerOpens) {
  struct Case {
    DebuggerActiveWindowType type;
    bool debugBuild;
    bool opens;
  };
  using Type = DebuggerActiveWindowType;
  // The development choice follows the debug build flag, while the editor choice stays closed even
  // with it set. A value outside the enum, here 9, closes as well.
  const Case cases[] = {{Type::AlwaysOpen, false, true},
                        {Type::OnlyOpenWhenDevelopment, false, false},
                        {Type::OnlyOpenWhenDevelopment, true, true},
                        {Type::OnlyOpenInEditor, true, false},
                        {Type::AlwaysClose, true, false},
                        {static_cast<Type>(9), true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Set before the debugger is added, so the flag already holds when the choice is made.
    engine().GetApplication().isDebugBuild = c.debugBuild;
    auto debugger = AddDebugger({c.type});
    EXPECT_EQ(debugger->ActiveWindow(), c.opens);
    EXPECT_EQ(debugger->Enabled(), c.opens);
  }
}

TEST_F(DebuggerComponentTest, BothWindowsAreDraggedByTheirCaptionStripAndTheDpiIsTaken) {
  platform::Screen::SetDpi(326);
  auto debugger = AddDebugger();
  EXPECT_EQ(Utility::Converter::ScreenDpi(), 326.0f);
  // The first pair is where the drag starts inside the window, the second how far it goes. The
  // icon starts at (10, 10), so it lands at (110, 60).
  gui.Drag(0, {30, 10}, {100, 50});
  Step();
  EXPECT_EQ(debugger->IconRect(), (Rect{110, 60, 60, 60}));
  gui.Drag(0, {30, 40}, {100, 50});  // below the strip
  Step();
  EXPECT_EQ(debugger->IconRect(), (Rect{110, 60, 60, 60}));
  debugger->ShowFullWindow(true);
  // From (10, 10) the full window moves by (-5, 5) to (5, 15).
  gui.Drag(0, {600, 20}, {-5, 5});
  Step();
  EXPECT_EQ(debugger->WindowRect(), (Rect{5, 15, 640, 480}));
  debugger->ResetLayout();
  EXPECT_EQ(debugger->WindowRect(), DebuggerComponent::DefaultWindowRect);
  EXPECT_EQ(debugger->IconRect(), DebuggerComponent::DefaultIconRect);
}

TEST_F(DebuggerComponentTest, CopyToClipboardLeavesTheEditorEmpty) {
  // A static call: no debugger is needed in the scene.
  DebuggerComponent::CopyToClipboard("copied");
  EXPECT_EQ(platform::imgui::Clipboard::Text(), "copied");
}

}  // namespace
}  // namespace zt::debuglib
