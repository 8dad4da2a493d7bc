// Display objects: the engine objects behind the toolkit tree, the restart guard, hit tests and
// transforms, sorting order, and the stage's per-frame driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/g_text_field.hpp"
#include "platform/ui/g_tween.hpp"
#include "platform/ui/stage.hpp"
#include "platform/ui/ui_testing.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

// The stage, root and tweens are reached through static calls, so their state would outlive a
// test. The fixture resets them before and after each one.
class DisplayObjectTest : public testing::EngineTest {
 protected:
  DisplayObjectTest() {
    ResetUiForTests();
    Stage::Instantiate();
  }
  ~DisplayObjectTest() override {
    // The flag goes first: it is static too, and while it is set display objects ignore what is
    // done to them.
    Stage::SetIsRestart(false);
    TweenManager::Clean();
    ResetUiForTests();
  }

  // Reads the position from the engine's transform rather than the toolkit's own x and y, so a
  // test can tell whether a move got through to the engine.
  static glm::vec3 EnginePosition(GObject& object) {
    return object.displayObject().gameObject()->GetTransform().localPosition;
  }
};

TEST_F(DisplayObjectTest, EachObjectOwnsAnEngineObjectThatFollowsIt) {
  auto panel = std::make_shared<GComponent>();
  auto text = std::make_shared<GTextField>();
  panel->AddChild(text);
  GRoot::inst().AddChild(panel);

  Handle<GameObject> panelObject = panel->displayObject().gameObject();
  ASSERT_TRUE(panelObject);
  // The handle is taken once and kept, so the later checks show that renaming, hiding and scene
  // loads act on the same engine object instead of making a new one.
  EXPECT_EQ(panelObject->Name(), "GComponent") << "the class name while it has none";
  panel->SetName("Panel");
  EXPECT_EQ(panelObject->Name(), "Panel");
  EXPECT_EQ(panelObject->Path(), "Stage/GRoot/Panel") << "the root's below the stage's";
  EXPECT_EQ(text->displayObject().gameObject()->Parent(), panelObject);
  EXPECT_EQ(panel->displayObject().stage(), Stage::gameObject());
  EXPECT_FALSE(std::make_shared<GComponent>()->displayObject().stage()) << "not on the stage";

  panel->SetXY(12, 34);
  // The y axis is flipped on the way to the engine: 34 down in the toolkit is -34 there.
  EXPECT_EQ(EnginePosition(*panel), glm::vec3(12, -34, 0));
  panel->SetVisible(false);
  EXPECT_FALSE(panelObject->ActiveSelf());

  LoadScene("next");
  EXPECT_TRUE(panelObject) << "kept across scene loads";
  Handle<GameObject> textObject = text->displayObject().gameObject();
  // Removal drops the panel's hold on the child, but the local pointer still keeps it alive. That
  // is why the text outlasts the panel's disposal below and goes with the last pointer.
  panel->RemoveChild(text.get());
  EXPECT_FALSE(textObject->Parent()) << "a removed child's engine object stays, at the root";

  // Disposal destroys the engine object at once, although the panel itself is still held here.
  panel->Dispose();
  EXPECT_FALSE(panelObject);
  EXPECT_TRUE(textObject) << "held elsewhere, not disposed";
  text.reset();
  EXPECT_FALSE(textObject) << "an object freed without a disposal takes its engine object along";
}

TEST_F(DisplayObjectTest, TheRestartFlagMakesDisplayObjectsInert) {
  auto panel = std::make_shared<GComponent>();
  panel->SetSize(100, 50);
  GRoot::inst().AddChild(panel);
  panel->SetXY(1, 2);
  // The reference stays valid through the disposal below because the local pointer keeps the
  // panel, and with it the display object, in memory.
  DisplayObject& d = panel->displayObject();

  Stage::SetIsRestart(true);
  EXPECT_EQ(d.width(), 0);
  EXPECT_EQ(d.x(), 0);
  EXPECT_FALSE(d.visible());
  EXPECT_FALSE(d.stage());
  EXPECT_FALSE(d.gameObject());
  EXPECT_EQ(d.HitTest({10, 10}), nullptr);
  EXPECT_EQ(d.LocalToGlobal({5, 5}), glm::vec2(0));
  EXPECT_EQ(d.GlobalToLocal({5, 5}), glm::vec2(0));
  // Under the flag the two sides part: the toolkit object takes the new position and the disposal,
  // while its display object goes on answering with blanks.
  panel->SetXY(10, 20);
  panel->Dispose();
  EXPECT_FALSE(d.isDisposed()) << "reads false while restarting";
  EXPECT_TRUE(panel->isDisposed()) << "the toolkit's own bookkeeping stays truthful";
  EXPECT_EQ(panel->x(), 10);

  Stage::SetIsRestart(false);
  EXPECT_TRUE(d.isDisposed());
  // A second object is needed since the first is disposed by now. It is placed before the flag is
  // set, which gives the engine side a known position to stay at.
  auto next = std::make_shared<GComponent>();
  next->SetXY(10, 20);
  Stage::SetIsRestart(true);
  next->SetXY(5, 6);
  EXPECT_EQ(next->x(), 5);
  Stage::SetIsRestart(false);
  // Clearing the flag does not replay the move to (5, 6) made meanwhile; the engine side catches
  // up at the next SetXY.
  EXPECT_EQ(EnginePosition(*next), glm::vec3(10, -20, 0)) << "left where it was";
  next->SetXY(30, 40);
  EXPECT_EQ(EnginePosition(*next), glm::vec3(30, -40, 0));
}

TEST_F(DisplayObjectTest, HitTestsFindTheTopMostVisibleTouchableObject) {
  auto panel = std::make_shared<GComponent>();
  panel->SetSize(200, 200);
  panel->SetXY(100, 100);
  auto under = std::make_shared<GComponent>();
  under->SetSize(50, 50);
  auto over = std::make_shared<GComponent>();
  over->SetSize(50, 50);
  over->SetXY(25, 25);
  panel->AddChild(under);
  panel->AddChild(over);
  GRoot::inst().AddChild(panel);
  DisplayObject& root = GRoot::inst().displayObject();

  struct Case {
    glm::vec2 point;
    const GObject* expected;
  } cases[] = {{{110, 110}, under.get()}, {{130, 130}, over.get()}, {{190, 190}, panel.get()}};
  for (const auto& c : cases) {
    DisplayObject* hit = root.HitTest(c.point);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->owner(), c.expected) << c.point.x;
  }
  over->SetTouchable(false);
  EXPECT_EQ(root.HitTest({130, 130})->owner(), under.get()) << "an untouchable object lets it through";
  under->SetVisible(false);
  EXPECT_EQ(root.HitTest({110, 110})->owner(), panel.get()) << "a hidden object is not hit";

  // Offsets add up along the parents: 100 + 25 + 1 = 126 and 100 + 25 + 2 = 127.
  EXPECT_EQ(over->displayObject().LocalToGlobal({1, 2}), glm::vec2(126, 127));
  EXPECT_EQ(over->displayObject().GlobalToLocal({126, 127}), glm::vec2(1, 2));
  panel->SetScale(2, 2);
  // The panel's scale stretches its child's offset but not its own position: 100 + 2 * 25 = 150.
  EXPECT_EQ(over->displayObject().LocalToGlobal({0, 0}), glm::vec2(150, 150));
  panel->SetScale(0, 0);
  EXPECT_EQ(over->displayObject().GlobalToLocal({150, 150}), glm::vec2(0)) << "no inverse: zero";
}

TEST_F(DisplayObjectTest, ChildrenStayOrderedBySortingOrderStably) {
  auto panel = std::make_shared<GComponent>();
  std::vector<std::shared_ptr<GComponent>> c;
  for (const char* name : {"a", "b", "c", "d"}) {
    c.push_back(std::make_shared<GComponent>());
    c.back()->SetName(name);
  }
  // The order is set before the child has a parent, so AddChild must honour it: "a" goes in first
  // and still ends up behind b, c and d.
  c[0]->SetSortingOrder(5);
  for (auto& child : c) panel->AddChild(child);
  auto names = [&] {
    std::string out;
    for (const auto& child : panel->children()) out += child->name();
    return out;
  };
  EXPECT_EQ(names(), "bcda") << "an ordered child stays above later plain ones";
  // The steps build on each other, so their order matters. The child number indexes the vector
  // above, which never changes, and not the current position in the panel: 2 is "c" throughout.
  struct Step {
    int child;
    int order;  // -1: AddChildAt(child, 0) instead
    const char* expected;
  } steps[] = {
      {2, 5, "bdac"},   // last among its new equals
      {1, 7, "dacb"},   //
      {2, 0, "dcab"},   // back among the plain ones, last of them
      {1, -1, "dcab"},  // an index cannot lift a child out of its order
      {2, -1, "cdab"},  // within its order it can
  };
  for (const auto& s : steps) {
    if (s.order < 0)
      panel->AddChildAt(c[static_cast<std::size_t>(s.child)], 0);
    else
      c[static_cast<std::size_t>(s.child)]->SetSortingOrder(s.order);
    EXPECT_EQ(names(), s.expected) << s.child << " " << s.order;
  }
}

TEST_F(DisplayObjectTest, TheStageDrivesFramesAndTweensUnlessRestarting) {
  auto panel = std::make_shared<GComponent>();
  GRoot::inst().AddChild(panel);
  // The tween runs from 0 to 10 in one second, so two frames of 0.25 bring it to 5.
  auto tween = TweenManager::CreateTween(0, 10, 1);
  Trace().Clear();

  Step(2, 0.25);
  EXPECT_DOUBLE_EQ(tween->value(), 5) << "tweens advance each frame by themselves";
  EXPECT_EQ(panel->displayObject().updateCount(), 2);
  // Taken as a baseline because the counter is static and need not start at zero here.
  const long lateUpdates = Stage::LateUpdateCount();

  Stage::SetIsRestart(true);
  Step(2, 0.25);
  EXPECT_DOUBLE_EQ(tween->value(), 5);
  EXPECT_EQ(Stage::LateUpdateCount(), lateUpdates);
  // Called directly, the update is not held back by the flag and moves the tween another quarter
  // second, from 5 to 7.5.
  TweenManager::Update();  // the teardown's own advance step still runs
  EXPECT_DOUBLE_EQ(tween->value(), 7.5);
  Stage::SetIsRestart(false);
  EXPECT_EQ(panel->displayObject().updateCount(), 2);
  // One frame adds exactly one late update, so the frames skipped during the restart are not made
  // up for.
  Step(1, 0.25);
  EXPECT_EQ(Stage::LateUpdateCount(), lateUpdates + 1);
  // The trace was cleared before the first frame. The one TweenManager.Update entry is the direct
  // call above; the frames that advanced the tween left none.
  EXPECT_EQ(Trace().Texts("ui"),
            (std::vector<std::string>{"ui:Stage.IsRestart(true)", "ui:TweenManager.Update",
                                      "ui:Stage.IsRestart(false)"}))
      << "per-frame work writes nothing to the trace";
}

TEST_F(DisplayObjectTest, DisposingTheStageDestroysItsEngineObjectsWithTheTree) {
  auto panel = std::make_shared<GComponent>();
  GRoot::inst().AddChild(panel);
  // The handles are fetched while the stage still exists. A handle turns false once its object is
  // destroyed, which is what the checks after the disposal rely on.
  Handle<GameObject> stage = Stage::gameObject();
  Handle<GameObject> panelObject = panel->displayObject().gameObject();
  Stage::Dispose();
  EXPECT_FALSE(stage);
  EXPECT_FALSE(panelObject);
  EXPECT_TRUE(panel->isDisposed());
  // The stage can be built again after a disposal, and the root then hangs below the new stage's
  // object.
  Stage::Instantiate();
  EXPECT_TRUE(Stage::gameObject());
  EXPECT_EQ(GRoot::inst().displayObject().gameObject()->Parent(), Stage::gameObject());
}

TEST_F(DisplayObjectTest, PrintAllChildInfoLogsEachRootChild) {
  auto a = std::make_shared<GComponent>();
  a->SetName("A");
  auto b = std::make_shared<GComponent>();
  b->SetName("B");
  b->SetSortingOrder(3);
  b->SetVisible(false);
  // B is added first yet logged second: its sorting order 3 puts it behind A, which has 0. Being
  // hidden does not leave it out.
  GRoot::inst().AddChild(b);
  GRoot::inst().AddChild(a);
  Console().ClearEntries();
  GRoot::inst().PrintAllChildInfo();
  EXPECT_EQ(Console().Messages(LogType::Log),
            (std::vector<std::string>{
                "PrintAllChildInfo======  gameObjectName  A  sortingOrder 0  visible true",
                "PrintAllChildInfo======  gameObjectName  B  sortingOrder 3  visible false",
            }));
}

}  // namespace
}  // namespace zt::platform
