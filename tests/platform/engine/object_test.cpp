// Scene objects: destroying, dead handles, instance ids, finding, hierarchy, scene loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "recorder.hpp"
#include "support/engine_fixture.hpp"

namespace zt::testing {
namespace {

using platform::Component;
using platform::DeadHandleError;
using platform::GameObject;
using platform::Handle;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These tests cover how scene objects live and die and what their handles report afterwards.
// Destroy only marks the target, and the work is done at the end of the frame, while
// DestroyImmediate takes effect before it returns; Recorder entries show which callbacks ran in
// between. The later tests cover lookup, parenting, scene loads and engine shutdown, where
// survival depends on the root object and not on the single child or component. The last test has
// no fixture, since it needs to begin without an engine.
class ObjectTest : public RecordLog, public EngineTest {};

TEST_F(ObjectTest, DestroyWaitsForTheEndOfTheFrame) {
  auto object = GameObject::Create("Doomed");
  auto recorder = object->AddComponent<Recorder>(log, "D");
  auto other = GameObject::Create("Other")->AddComponent<Recorder>(log, "O");
  recorder->onUpdate = [&] {
    // The object still counts as alive for the rest of the frame: its handle tests true and D
    // still gets LateUpdate. OnDestroy comes after every LateUpdate, and only then do the handles
    // to the object and to its component go dead.
    platform::Destroy(object);
    log.push_back(object ? "alive after Destroy" : "dead after Destroy");
  };
  log.clear();
  Step();
  EXPECT_THAT(log, ElementsAre("D.Start", "O.Start", "D.Update", "alive after Destroy", "O.Update",
                               "D.LateUpdate", "O.LateUpdate", "D.OnDestroy"));
  EXPECT_FALSE(object);
  EXPECT_FALSE(recorder);
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_TRUE(other);
}

TEST_F(ObjectTest, DestroyImmediateRunsOnDestroyAtOnce) {
  auto object = GameObject::Create("Now");
  auto first = object->AddComponent<Recorder>(log, "First");
  auto second = object->AddComponent<Recorder>(log, "Second");
  platform::DestroyImmediate(first);
  EXPECT_THAT(log, ElementsAre("First.Awake", "Second.Awake", "First.OnDestroy"));
  EXPECT_FALSE(first);
  EXPECT_TRUE(object);
  // The lookup now skips the destroyed component and returns the next one of that type, while the
  // object itself stays alive.
  EXPECT_EQ(object->GetComponent<Recorder>(), second);
  EXPECT_EQ(object->Components().size(), 1u);
  EXPECT_EQ(platform::Trace().Texts("engine"),
            (std::vector<std::string>{"engine:Object.DestroyImmediate(Now.Recorder)"}));
}

TEST_F(ObjectTest, DestroyingAnObjectTakesItsComponentsAndChildren) {
  auto root = GameObject::Create("Root");
  auto child = GameObject::Create("Child", root);
  root->AddComponent<Recorder>(log, "Root");
  auto inChild = child->AddComponent<Recorder>(log, "Child");
  log.clear();
  platform::DestroyImmediate(root);
  // The parent's components get OnDestroy before those of its children.
  EXPECT_THAT(log, ElementsAre("Root.OnDestroy", "Child.OnDestroy"));
  EXPECT_FALSE(child);
  EXPECT_FALSE(inChild);
  EXPECT_THAT(engine().GetScene().RootObjects(), IsEmpty());
}

struct SelfDestroyer : Component {
  int afterDestroy = 0;
  void Update() override {
    platform::DestroyImmediate(Owner());
    ++afterDestroy;  // still safe: the memory lives until the end of the frame
  }
};

TEST_F(ObjectTest, ACallbackMayDestroyItsOwnObject) {
  auto object = GameObject::Create("Self");
  auto c = object->AddComponent<SelfDestroyer>();
  // The first frame destroys the object from inside its own callback and lets that callback
  // finish; the second runs with the object gone.
  Step(2);
  EXPECT_FALSE(object);
  EXPECT_FALSE(c);
}

TEST_F(ObjectTest, DeadHandlesReadNullAndThrowOnUse) {
  auto object = GameObject::Create("Gone");
  auto component = object->AddComponent<Component>();
  Handle<Component> copy = component;
  platform::Destroy(object);
  Step();
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_TRUE(copy == nullptr);
  // A dead handle differs from an empty one: it compares equal to nullptr but still knows the id
  // of what it pointed to. Using either through the arrow throws.
  EXPECT_FALSE(copy.Empty());
  EXPECT_NE(copy.InstanceId(), 0);
  EXPECT_THROW(object->Name(), DeadHandleError);
  EXPECT_THROW(copy->Enabled(), DeadHandleError);
  Handle<GameObject> empty;
  EXPECT_THROW(empty->Name(), DeadHandleError);
  // Destroying a dead target again is harmless.
  platform::Destroy(object);
  platform::DestroyImmediate(copy);
}

TEST_F(ObjectTest, InstanceIdsAreUniqueNonZeroAndNeverReused) {
  std::set<std::int64_t> seen;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5; ++i) {
      auto o = GameObject::Create("O");
      auto c = o->AddComponent<Component>();
      EXPECT_NE(o->InstanceId(), 0);
      EXPECT_TRUE(seen.insert(o->InstanceId()).second);
      // Objects and components go into the same set, so their ids must not clash with each other
      // either. Three rounds of five objects with one component each give 30 different ids.
      EXPECT_TRUE(seen.insert(c->InstanceId()).second);
      platform::Destroy(o);
    }
    Step();  // memory is released and may be reused; ids are not
  }
}

TEST_F(ObjectTest, HandleCastChecksTheType) {
  auto object = GameObject::Create("O");
  Handle<Component> asBase = object->AddComponent<Recorder>(log, "R");
  EXPECT_TRUE(platform::HandleCast<Recorder>(asBase));
  // A wrong type gives a handle that tests false; the cast does not throw.
  EXPECT_FALSE(platform::HandleCast<SelfDestroyer>(asBase));
  EXPECT_EQ(platform::HandleCast<Recorder>(asBase)->OwnerHandle(), object);
}

TEST_F(ObjectTest, FindsByNameAndPath) {
  auto ui = GameObject::Create("UI");
  auto panel = GameObject::Create("Panel", ui);
  auto button = GameObject::Create("Button", panel);
  auto hidden = GameObject::Create("Hidden", ui);
  hidden->SetActive(false);
  struct Case {
    const char* query;
    Handle<GameObject> expected;
  };
  // A plain name is looked for at any depth, while a query with a slash is followed from a root,
  // with or without a leading slash. An empty handle in the table means that nothing should be
  // found.
  for (const auto& c : std::vector<Case>{
           {"Button", button},
           {"UI/Panel/Button", button},
           {"/UI/Panel", panel},
           {"UI", ui},
           {"Panel/Button", {}},  // paths start at a root
           {"UI/Nope", {}},
           {"Hidden", {}},  // Find sees active objects only
           {"Missing", {}},
       }) {
    EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
  }
  // Here the path is relative to ui, so the same query that fails from the scene root succeeds.
  EXPECT_EQ(ui->FindChild("Panel/Button"), button);
  EXPECT_EQ(ui->FindChild("Hidden"), hidden);  // children are found when inactive too
  EXPECT_EQ(button->Path(), "UI/Panel/Button");
}

TEST_F(ObjectTest, ReparentingKeepsTheHierarchyConsistent) {
  auto a = GameObject::Create("A");
  auto b = GameObject::Create("B");
  auto c = GameObject::Create("C", a);
  c->SetParent(b);
  EXPECT_EQ(a->ChildCount(), 0u);
  EXPECT_EQ(b->Child(0), c);
  EXPECT_EQ(c->Root(), b);
  // C is already a child of B, so this would close a loop in the hierarchy; the call is refused.
  EXPECT_THROW(b->SetParent(c), std::invalid_argument);
  // An empty handle as parent makes C a root again, which gives the three roots A, B and C.
  c->SetParent({});
  EXPECT_EQ(engine().GetScene().RootObjects().size(), 3u);
  b->GetTransform().localPosition = {1, 2, 3};
  c->SetParent(b);
  // Set after the reparenting, so the result does not depend on what SetParent does to the local
  // position. The parent at (1, 2, 3) plus (1, 0, 0) gives x = 2 and y = 2.
  c->GetTransform().localPosition = {1, 0, 0};
  EXPECT_FLOAT_EQ(c->Position().x, 2.0f);
  EXPECT_FLOAT_EQ(c->Position().y, 2.0f);
}

TEST_F(ObjectTest, SceneLoadKeepsOnlyObjectsMarkedToStay) {
  auto kept = GameObject::Create("Boot");
  auto keptChild = GameObject::Create("Console", kept);
  auto component = kept->AddComponent<Component>();
  auto dropped = GameObject::Create("Level");
  platform::DontDestroyOnLoad(component);  // a component keeps its object
  platform::DontDestroyOnLoad(keptChild);  // not a root: a warning, no effect
  // The old scene is gone when this returns; no Step is needed before the checks. Console survives
  // through its root Boot, and its own refused request leaves a warning but no trace entry.
  platform::LoadScene("World");
  EXPECT_TRUE(kept);
  EXPECT_TRUE(keptChild);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(engine().GetScene().Name(), "World");
  EXPECT_EQ(platform::Console().Messages(platform::LogType::Warning).size(), 1u);
  EXPECT_EQ(platform::Trace().Texts("engine"),
            (std::vector<std::string>{"engine:Object.DontDestroyOnLoad(Boot)",
                                      "engine:SceneManager.LoadScene(World)"}));
}

TEST_F(ObjectTest, EngineShutdownTellsOfTheQuitThenDestroysEverything) {
  GameObject::Create("A")->AddComponent<Recorder>(log, "A");
  GameObject::Create("B")->AddComponent<Recorder>(log, "Disabled")->SetEnabled(false);
  auto inactive = GameObject::Create("C");
  inactive->AddComponent<Recorder>(log, "Inactive");
  inactive->SetActive(false);
  log.clear();
  RestartEngine();
  // The quit callback reaches only the active, enabled component, whereas OnDestroy also reaches
  // the disabled one and the one on an inactive object.
  EXPECT_THAT(log, ElementsAre("A.Quit", "A.OnDestroy", "Disabled.OnDestroy", "Inactive.OnDestroy"));
}

TEST(EngineLifetime, CurrentThrowsWithoutAnEngineAndOnlyOneRuns) {
  EXPECT_THROW(platform::Engine::Current(), std::logic_error);
  EXPECT_THROW(platform::Time::DeltaTime(), std::logic_error);
  EXPECT_THROW(platform::SendMessage("A", "B"), std::logic_error);
  {
    platform::Engine engine;
    EXPECT_EQ(&platform::Engine::Current(), &engine);
    EXPECT_THROW(platform::Engine second, std::logic_error);
    // The failed second constructor must leave the running engine registered as the current one.
    EXPECT_EQ(&platform::Engine::Current(), &engine);
  }
  EXPECT_EQ(platform::Engine::CurrentOrNull(), nullptr);
}

}  // namespace
}  // namespace zt::testing
