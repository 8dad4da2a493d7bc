// The headless immediate-mode GUI: what a pass records, and how scripted input answers controls.
#include "platform/imgui/gui_recorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/call_trace.hpp"
#include "platform/imgui/clipboard.hpp"
#include "platform/imgui/gui.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform::imgui {
namespace {

using ::testing::ElementsAre;

// Draws whatever the test gives it, and keeps the answers.
class Drawer : public Component {
 public:
  // Empty until a test sets it, so frames before that draw nothing. The tests' functions refer to
  // their own locals, so Step may only run while those live.
  std::function<void()> draw;
  void OnGUI() override {
    if (draw) draw();
  }
};

// The recorder is built on the base's engine and, being a member, is destroyed before it. It
// exists for the whole of each test, so these tests never see the GUI without one.
class GuiRecorderTest : public zt::testing::EngineTest {
 protected:
  GuiRecorderTest() : drawer(GameObject::Create("Drawer")->AddComponent<Drawer>()) {}
  GuiRecorder recorder{engine()};
  Handle<Drawer> drawer;
};

TEST_F(GuiRecorderTest, APassRecordsControlsInOrderWithTheirOptionsAndWindow) {
  const GuiSkin skin{"dark"};
  drawer->draw = [&] {
    Gui::Label("outside");
    // Skin and matrix apply to the controls drawn after them, including those inside the window.
    // The label drawn before them therefore records no skin.
    Gui::SetSkin(&skin);
    Gui::SetMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 2.0f, 1.0f)));
    Gui::Window(
        3, Rect{10, 10, 60, 60},
        [](int) {
          Gui::BeginHorizontal();
          Gui::Button("go", {Width(100), Height(40)});
          Gui::FlexibleSpace();
          Gui::Button("plain", GuiStyle::Label, {MaxWidth(7)});
          Gui::EndHorizontal();
        },
        "<b>T</b>");
    // Puts the drawing state back at the end of the pass, so that no pointer to the local skin is
    // left set.
    Gui::SetSkin(nullptr);
    Gui::SetMatrix(glm::mat4(1.0f));
  };
  Step();
  std::vector<std::string> kinds;
  for (const DrawnControl& control : recorder.LastPass()) kinds.push_back(ControlKindName(control.kind));
  // The window is listed before its contents, and no entry marks its end; which controls belong to
  // it is told by their window field.
  EXPECT_THAT(kinds, ElementsAre("Label", "Window", "BeginHorizontal", "Button", "FlexibleSpace", "Button",
                                 "EndHorizontal"));
  const DrawnControl* go = recorder.First(ControlKind::Button, "go");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->window, 3);
  EXPECT_EQ(go->options.width, 100.0f);
  EXPECT_EQ(go->options.height, 40.0f);
  // MaxWidth was given to the other button only; an option that was not given stays without a
  // value instead of becoming zero.
  EXPECT_FALSE(go->options.maxWidth.has_value());
  EXPECT_EQ(go->skin, &skin);
  EXPECT_EQ(go->matrix[0][0], 2.0f);
  EXPECT_EQ(recorder.First(ControlKind::Button, "plain")->style, GuiStyle::Label);
  // Controls inside a window carry its id, here 3, and those outside carry -1.
  EXPECT_EQ(recorder.First(ControlKind::Label, "outside")->window, -1);
  EXPECT_EQ(recorder.First(ControlKind::Label, "outside")->skin, nullptr);
  EXPECT_TRUE(recorder.Drew("<b>T</b>"));
}

TEST_F(GuiRecorderTest, ScriptsAnswerTheFirstMatchingControlOfTheNextPassOnly) {
  std::vector<std::string> answers;
  bool on = false;
  drawer->draw = [&] {
    // Keeps only the answers of the latest pass, however often the function is run.
    answers.clear();
    answers.push_back(Gui::Button("a") ? "a pressed" : "a");
    answers.push_back(Gui::Button("a") ? "second a pressed" : "second a");
    answers.push_back(Gui::RepeatButton("-") ? "- held" : "-");
    on = Gui::Toggle(on, "switch");
    answers.push_back(std::to_string(Gui::Toolbar(0, {"x", "y", "z"})));
    answers.push_back(std::to_string(Gui::SelectionGrid(1, {"low", "high"}, 3, GuiStyle::Toggle)));
  };
  recorder.Press("a");
  recorder.Hold("-");
  recorder.Toggle("switch");
  // Toolbars and grids are picked by label and answer with its index: "z" turns the toolbar's 0
  // into 2, and "low" turns the grid's 1 into 0.
  recorder.Pick("z");
  recorder.Pick("low");
  Step();
  EXPECT_THAT(answers, ElementsAre("a pressed", "second a", "- held", "2", "0"));
  EXPECT_TRUE(on);
  EXPECT_TRUE(recorder.Unused().empty());
  // No script is left, so the controls fall back to the state they are given. The switch stays on
  // only because its own earlier answer is passed back in.
  Step();
  EXPECT_THAT(answers, ElementsAre("a", "second a", "-", "0", "1"));
  EXPECT_TRUE(on);

  recorder.Press("nothing like it");
  Step();
  EXPECT_THAT(recorder.Unused(), ElementsAre("Press nothing like it"));
}

// Places count from zero within each kind: the scroll view is drawn third but is addressed as 0.
TEST_F(GuiRecorderTest, SlidersAndScrollViewsAreAddressedByTheirPlaceInThePass) {
  float first = 0, second = 0;
  glm::vec2 scroll{0, 0};
  drawer->draw = [&] {
    first = Gui::HorizontalSlider(150, 100, 1060);
    second = Gui::HorizontalSlider(1, 0.5f, 4);
    scroll = Gui::BeginScrollView(scroll);
    Gui::EndScrollView();
  };
  recorder.Slide(0, 5000);
  recorder.Slide(1, 2.5f);
  recorder.Scroll(0, {0, 40});
  Step();
  EXPECT_EQ(first, 1060);  // kept inside the range
  EXPECT_EQ(second, 2.5f);
  EXPECT_EQ(scroll, glm::vec2(0, 40));
  const auto sliders = recorder.Find(ControlKind::HorizontalSlider);
  ASSERT_EQ(sliders.size(), 2u);
  EXPECT_EQ(sliders[0]->maxValue, 1060);
}

TEST_F(GuiRecorderTest, OnlyAPressInsideTheDragRegionMovesTheWindow) {
  Rect rect{10, 10, 640, 480};
  bool giveRegion = true;
  drawer->draw = [&] {
    rect = Gui::Window(
        0, rect,
        [&](int) {
          // The huge width leaves the height as the only real limit: a press counts when its y
          // lies within the top 25 units.
          if (giveRegion) Gui::DragWindow(Rect{0, 0, 3.4028235e38f, 25});
        },
        "w");
  };
  recorder.Drag(0, {5, 30}, {50, 50});  // below the caption strip
  Step();
  EXPECT_EQ(rect, (Rect{10, 10, 640, 480}));
  // The press is given relative to the window: 5,5 would lie outside a window at 10,10 if it were
  // a screen point. The corner moves by the drag's 50,20, from 10,10 to 60,30.
  recorder.Drag(0, {5, 5}, {50, 20});
  Step();
  EXPECT_EQ(rect, (Rect{60, 30, 640, 480}));
  EXPECT_EQ(recorder.First(ControlKind::Window, "w")->rect, rect);
  // The same press now does nothing, since the window body no longer declares a drag region in
  // this pass.
  giveRegion = false;
  recorder.Drag(0, {5, 5}, {50, 20});
  Step();
  EXPECT_EQ(rect, (Rect{60, 30, 640, 480}));
}

// A plain test, because the fixture would bring a recorder. The window body still runs, and values
// come back unchanged: the toolbar returns 2 with a single label, and the slider returns 7
// although its range ends at 1.
TEST(GuiWithoutRecorderTest, ControlsAnswerTheStateTheyWereGiven) {
  EXPECT_EQ(GuiRecorder::CurrentOrNull(), nullptr);
  bool drawn = false;
  const Rect rect = Gui::Window(
      0, Rect{1, 2, 3, 4}, [&](int) { drawn = true; }, "w");
  EXPECT_TRUE(drawn);
  EXPECT_EQ(rect, (Rect{1, 2, 3, 4}));
  EXPECT_FALSE(Gui::Button("a"));
  EXPECT_TRUE(Gui::Toggle(true, "t"));
  EXPECT_EQ(Gui::Toolbar(2, {"a"}), 2);
  EXPECT_EQ(Gui::HorizontalSlider(7, 0, 1), 7);
}

TEST_F(GuiRecorderTest, OneRecorderAtATime) {
  EXPECT_THROW(GuiRecorder second(engine()), std::logic_error);
}

TEST_F(GuiRecorderTest, TheTextEditorCopiesToTheClipboardOnlyWhenFocused) {
  Clipboard::SetText("before");
  TextEditor editor;
  editor.text = "line";
  editor.Copy();
  EXPECT_EQ(Clipboard::Text(), "before");
  editor.OnFocus();
  editor.Copy();
  EXPECT_EQ(Clipboard::Text(), "line");
  // The single entry belongs to the focused copy and gives the length of the text, 4 bytes for
  // "line", not the text itself.
  EXPECT_THAT(Trace().Texts("imgui"), ElementsAre("imgui:TextEditor.Copy(4 bytes)"));
}

}  // namespace
}  // namespace zt::platform::imgui
