// The display tree: parents and children, disposal, buttons, controllers, the root and windows.
#include <gtest/gtest.h>

#include "platform/engine/screen.hpp"
#include "platform/ui/g_button.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/g_text_field.hpp"
#include "platform/ui/ui_testing.hpp"
#include "platform/ui/window.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class UiTreeTest : public testing::EngineTest {
 protected:
  // The root and the rest of the UI state are shared between tests, so children left on the root
  // would upset the counts in the next one.
  UiTreeTest() { ResetUiForTests(); }
  ~UiTreeTest() override { ResetUiForTests(); }
};

TEST_F(UiTreeTest, AddingMovesAChildAndRefusesLoops) {
  auto a = std::make_shared<GComponent>();
  auto b = std::make_shared<GComponent>();
  auto text = std::make_shared<GTextField>();
  a->AddChild(text);
  // A child has one parent at a time: adding it to b takes it out of a.
  b->AddChild(text);
  EXPECT_EQ(a->numChildren(), 0);
  EXPECT_EQ(text->parent(), b.get());

  a->AddChild(b);
  // b is already inside a, so accepting a here would make each contain the other.
  EXPECT_THROW(b->AddChild(a), std::invalid_argument) << "an ancestor";
  EXPECT_THROW(a->AddChild(a), std::invalid_argument) << "itself";
  EXPECT_THROW(a->AddChild(nullptr), std::invalid_argument);
  // At this point a holds only b, so index 5 lies past the end.
  EXPECT_THROW(a->AddChildAt(std::make_shared<GTextField>(), 5), std::out_of_range);

  auto first = std::make_shared<GTextField>();
  a->AddChildAt(first, 0);
  EXPECT_EQ(a->GetChildIndex(first.get()), 0);
  // With b as the other child, first goes from place 0 to place 1 and the count stays at 2.
  a->AddChild(first);  // again: moves to the end
  EXPECT_EQ(a->GetChildIndex(first.get()), 1);
  EXPECT_EQ(a->numChildren(), 2);

  // Moving a child within its parent counts the places without it; a refused index keeps it.
  EXPECT_THROW(a->AddChildAt(first, 2), std::out_of_range);
  // Without first only b remains, so 0 and 1 are the valid places and 2 is refused. The check
  // comes before the removal takes effect, so first is still where it was.
  EXPECT_EQ(first->parent(), a.get());
  EXPECT_EQ(a->GetChildIndex(first.get()), 1);
  a->AddChildAt(first, 0);
  EXPECT_EQ(a->GetChildIndex(first.get()), 0);
  EXPECT_EQ(a->numChildren(), 2);
}

TEST_F(UiTreeTest, AChildThatOutlivesItsParentIsLeftWithoutOne) {
  auto parent = std::make_shared<GComponent>();
  auto text = std::make_shared<GTextField>();
  parent->AddChild(text);
  parent.reset();  // dropped without a disposal
  // The child refers to its parent by a plain pointer, which would dangle if the parent's
  // destruction did not clear it.
  EXPECT_EQ(text->parent(), nullptr);
  auto other = std::make_shared<GComponent>();
  other->AddChild(text);
  EXPECT_EQ(text->parent(), other.get());
  text->RemoveFromParent();
  EXPECT_EQ(other->numChildren(), 0);
}

TEST_F(UiTreeTest, DisposalLeavesTheParentAndTakesTheChildren) {
  auto dialog = std::make_shared<GComponent>();
  auto text = std::make_shared<GTextField>();
  dialog->AddChild(text);
  GRoot::inst().AddChild(dialog);
  std::weak_ptr<GComponent> watch = dialog;

  dialog->Dispose();
  EXPECT_EQ(GRoot::inst().numChildren(), 0);
  EXPECT_TRUE(text->isDisposed());
  EXPECT_EQ(text->parent(), nullptr);
  EXPECT_THROW(GRoot::inst().AddChild(dialog), std::invalid_argument) << "a disposed object";
  // The test's reference is the last one only if the root gave up its own on disposal; otherwise
  // the watch would not expire.
  dialog.reset();
  EXPECT_TRUE(watch.expired());
}

TEST_F(UiTreeTest, ButtonsClickOnlyWhenAPlayerCouldPressThem) {
  auto button = std::make_shared<GButton>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // Add keeps the earlier handlers, so one click runs both: 1 + 10 = 11.
  button->onClick.Add([&] { clicks += 10; });
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(clicks, 11);

  // Set replaces both handlers with one. The two refused clicks add nothing and the accepted one
  // adds 1, giving 12.
  button->onClick.Set([&] { ++clicks; });
  button->SetEnabled(false);
  EXPECT_FALSE(button->Click());
  button->SetEnabled(true);
  button->SetVisible(false);
  EXPECT_FALSE(button->Click());
  button->SetVisible(true);
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(clicks, 12);
  button->Dispose();
  EXPECT_FALSE(button->Click());
}

TEST_F(UiTreeTest, AHandlerMayDisposeItsOwnDialogAndDisposalBreaksHandlerCycles) {
  auto dialog = std::make_shared<GComponent>();
  auto button = std::make_shared<GButton>();
  dialog->AddChild(button);
  GRoot::inst().AddChild(dialog);
  // The usual pattern: the handler holds its dialog.
  button->onClick.Add([dialog] { dialog->Dispose(); });
  // Ownership forms a ring: the dialog holds the button, the button its handler, and the handler
  // the dialog. Dropping the outside references alone would free none of them.
  std::weak_ptr<GComponent> watchDialog = dialog;
  std::weak_ptr<GButton> watchButton = button;
  dialog.reset();

  // The test's own pointer keeps the button alive while its handler disposes the dialog around it.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(GRoot::inst().numChildren(), 0);
  button.reset();
  EXPECT_TRUE(watchButton.expired());
  EXPECT_TRUE(watchDialog.expired()) << "the handler's copy of the dialog went with the disposal";
}

TEST_F(UiTreeTest, ControllersRefusePagesTheyDoNotHave) {
  Controller c("c1", {"up", "down"});
  c.SetSelectedPage("down");
  EXPECT_EQ(c.selectedIndex(), 1);
  EXPECT_THROW(c.SetSelectedIndex(2), std::out_of_range);
  EXPECT_THROW(c.SetSelectedPage("over"), std::out_of_range);
  // Both refused selections leave the earlier page in place.
  EXPECT_EQ(c.selectedPage(), "down");
  Controller empty("none", {});
  // With no pages there is nothing to select, so the index is -1 and the page name empty.
  EXPECT_EQ(empty.selectedIndex(), -1);
  EXPECT_EQ(empty.selectedPage(), "");
}

TEST_F(UiTreeTest, FullScreenIsTheScreenInDesignUnits) {
  Screen::SetResolution(1080, 2160);
  GRoot::inst().SetContentScaleFactor(750, 1334, ScreenMatchMode::MatchWidth);
  auto view = std::make_shared<GComponent>();
  view->SetXY(5, 5);
  view->MakeFullScreen();
  EXPECT_EQ(view->x(), 0);
  EXPECT_FLOAT_EQ(view->width(), 750);
  // The factor is 1080 / 750 = 1.44, and 2160 / 1.44 = 1500. Going full screen also moves the view
  // from 5, 5 to the origin.
  EXPECT_FLOAT_EQ(view->height(), 1500);
}

TEST_F(UiTreeTest, WindowsShowOnTopAndHide) {
  auto window = std::make_shared<Window>();
  auto pane = std::make_shared<GComponent>();
  pane->SetSize(200, 100);
  window->SetContentPane(pane);
  // The window takes its size from the content pane.
  EXPECT_EQ(window->width(), 200);

  auto other = std::make_shared<GComponent>();
  window->Show();
  GRoot::inst().AddChild(other);
  // The other component was added above the window, so showing it again has to move it from place
  // 0 to place 1.
  window->Show();
  EXPECT_EQ(GRoot::inst().GetChildIndex(window.get()), 1) << "shown again: on top";
  EXPECT_TRUE(window->isShowing());
  window->Hide();
  EXPECT_FALSE(window->isShowing());
  // Hiding a hidden window changes nothing; the one child left on the root is the other component.
  window->Hide();
  EXPECT_EQ(GRoot::inst().numChildren(), 1);

  Window plain;
  // A window without a content pane has nothing to show and refuses.
  EXPECT_THROW(plain.Show(), std::logic_error);
}

}  // namespace
}  // namespace zt::platform
