/*
 * Checks the KTool helpers that change or search trees of game objects. Trees are built with
 * GameObject::Create, whose second argument is the parent. Several tests hide an object on
 * purpose, since the helpers differ here: lookup, layers, scaling and static marks reach inactive
 * objects, while the change of collider centres leaves them out. Destroying children also depends
 * on the platform and play state and may need a Step to finish.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "logging/log_testing.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/instantiate.hpp"
#include "platform/scene/particle_system.hpp"
#include "support/engine_fixture.hpp"
#include "util/k_tool.hpp"

namespace zt::util {
namespace {

using platform::GameObject;

class KToolSceneTest : public testing::EngineTest {
 protected:
  // Position, rotation and scale all differ from their reset values, so a field that was kept can
  // be told from one that was reset.
  static void Place(GameObject& object) {
    object.GetTransform() = {{1, 2, 3}, glm::angleAxis(0.5f, glm::vec3(0, 0, 1)), {2, 3, 4}};
  }
};

TEST_F(KToolSceneTest, ResetsKeepOnlyWhatTheyAreAskedToKeep) {
  struct Case {
    bool selfRotation, selfScale;
  };
  // The glm constructor takes w first, so this is the rotation by nothing.
  const glm::quat identity(1, 0, 0, 0);
  // The four combinations show that the two flags work independently. The position has no flag and
  // is reset in each case.
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.selfRotation) + std::to_string(c.selfScale));
    auto object = GameObject::Create("A");
    Place(*object);
    // Taken as a copy, because the reset changes the object's transform and the kept fields are
    // compared with their earlier values.
    const auto placed = object->GetTransform();
    KTool::ResetTransform(*object, c.selfRotation, c.selfScale);
    const auto& t = object->GetTransform();
    EXPECT_EQ(t.localPosition, glm::vec3(0));
    EXPECT_EQ(t.localRotation, c.selfRotation ? placed.localRotation : identity);
    EXPECT_EQ(t.localScale, c.selfScale ? placed.localScale : glm::vec3(1));
  }
  auto object = GameObject::Create("B");
  Place(*object);
  // This form takes no flags and resets all three fields.
  KTool::ResetLocalTransform(*object);
  EXPECT_EQ(object->GetTransform().localPosition, glm::vec3(0));
  EXPECT_EQ(object->GetTransform().localRotation, identity);
  EXPECT_EQ(object->GetTransform().localScale, glm::vec3(1));
}

TEST_F(KToolSceneTest, CopiesTransformsAndSetsLayersDownTheTree) {
  auto source = GameObject::Create("S");
  Place(*source);
  // A fresh object, so equal values afterwards can only come from the copy.
  auto target = GameObject::Create("T");
  KTool::CopyTransformToTarget(*source, *target);
  EXPECT_EQ(target->GetTransform().localPosition, source->GetTransform().localPosition);
  EXPECT_EQ(target->GetTransform().localRotation, source->GetTransform().localRotation);
  EXPECT_EQ(target->GetTransform().localScale, source->GetTransform().localScale);

  auto child = GameObject::Create("C", target);
  auto grandChild = GameObject::Create("G", child);
  // The layer must pass through an inactive child to the active object below it.
  child->SetActive(false);
  KTool::SetLayer(*target, 5);
  EXPECT_EQ(target->Layer(), 5);
  EXPECT_EQ(child->Layer(), 5);
  EXPECT_EQ(grandChild->Layer(), 5);
  // The source is outside the target's tree and keeps layer 0.
  EXPECT_EQ(source->Layer(), 0);
}

}  // namespace
}  // namespace zt::util

namespace zt::util {
namespace {

using platform::Handle;

// Empties the console before each test, so Errors() returns only what the test itself has logged.
class KToolTreeTest : public testing::EngineTest {
 protected:
  KToolTreeTest() {
    logging::ResetLogState();
    platform::Console().ClearEntries();
  }
  static std::vector<std::string> Errors() { return platform::Console().Messages(platform::LogType::Error); }
};

TEST_F(KToolTreeTest, SetChildKeepsTheWorldPlacementBeforeTheReset) {
  for (bool selfScale : {false, true}) {
    auto parent = GameObject::Create("P");
    parent->GetTransform().localScale = glm::vec3(2);
    auto child = GameObject::Create("C");
    child->GetTransform().localScale = glm::vec3(4);
    child->GetTransform().localPosition = glm::vec3(5);
    // Attaching keeps the child's world size: scale 4 under a parent of scale 2 becomes a local 2.
    // With selfScale that 2 survives the reset, without it the scale ends at 1. The position goes
    // to zero either way.
    KTool::SetChild(*child, *parent, false, selfScale);
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_EQ(child->GetTransform().localPosition, glm::vec3(0));
    EXPECT_EQ(child->GetTransform().localScale, selfScale ? glm::vec3(2) : glm::vec3(1));  // 4 over 2
  }
}

TEST_F(KToolTreeTest, DestroyingChildrenEmptiesTheObjectInBothModes) {
  struct Case {
    platform::RuntimePlatform platform;
    // deadAtOnce tells whether the children's handles are already invalid when the call returns.
    bool playing, deadAtOnce;
  };
  // Only the editor outside play mode destroys at once. A playing editor defers the work, as the
  // device does.
  const Case cases[] = {
      {platform::RuntimePlatform::Android, true, false},
      {platform::RuntimePlatform::LinuxEditor, true, false},
      {platform::RuntimePlatform::LinuxEditor, false, true},
  };
  for (const Case& c : cases) {
    // Platform and play state belong to the application and not to the object, so they are set
    // before each call.
    platform::Application::SetPlatform(c.platform);
    platform::Application::State().isPlaying = c.playing;
    auto parent = GameObject::Create("P");
    std::vector<Handle<GameObject>> children{GameObject::Create("A", parent),
                                             GameObject::Create("B", parent)};
    // Gives one child a subtree of its own, so the call meets more than bare leaves.
    GameObject::Create("Below", children[0]);
    KTool::DestroyGameObjectChildren(*parent);
    // The children are detached at once in both modes, even where their destruction is deferred.
    EXPECT_EQ(parent->ChildCount(), 0u);
    for (const auto& child : children) EXPECT_EQ(static_cast<bool>(child), !c.deadAtOnce);
    // Deferred destruction is carried out during this step, after which both modes look the same.
    Step();
    for (const auto& child : children) EXPECT_FALSE(child);
    EXPECT_TRUE(parent);
  }
}

TEST_F(KToolTreeTest, FindsDepthFirstAndLogsMisses) {
  // R -> A -> X(deep); R -> X(shallow): A's subtree is searched before its next sibling.
  auto root = GameObject::Create("R");
  auto a = GameObject::Create("A", root);
  auto deep = GameObject::Create("X", a);
  // No handle is kept for the shallow X, since the search must return the deep one.
  GameObject::Create("X", root);
  auto b = GameObject::Create("B", a);
  // B is inactive, and both the search by name and the path lookup must still find it.
  b->SetActive(false);
  auto rigid = b->AddComponent<platform::ParticleSystem>();

  EXPECT_EQ(KTool::DFSFindObject(*root, "X"), deep);
  EXPECT_EQ(KTool::DFSFindObject(*root, "B"), b);  // inactive ones too
  EXPECT_FALSE(KTool::DFSFindObject(*root, "R"));  // not the parent itself
  EXPECT_EQ(KTool::GetGameObject("A", *root, true), a);
  EXPECT_EQ(KTool::GetChildComponent<platform::ParticleSystem>(root.Get(), "A/B", true), rigid);
  // The object at this path exists but lacks the component. The answer is an empty handle and no
  // log entry, although logging is asked for. The same holds for the null parent below.
  EXPECT_EQ(KTool::GetChildComponent<platform::ParticleSystem>("A/X", root.Get(), true),
            Handle<platform::ParticleSystem>());
  EXPECT_FALSE(KTool::GetChildComponent<platform::ParticleSystem>(nullptr, "A/B", true));
  // Checked before the real misses, so entries found later must come from them.
  EXPECT_TRUE(Errors().empty());

  // With the last flag false a miss stays silent. The same two calls are repeated below with true.
  EXPECT_FALSE(KTool::GetGameObject("None", *root, false));
  EXPECT_FALSE(KTool::GetChildComponent<platform::ParticleSystem>(root.Get(), "A/None", false));
  EXPECT_TRUE(Errors().empty());
  KTool::GetGameObject("None", *root, true);
  KTool::GetChildComponent<platform::ParticleSystem>(root.Get(), "A/None", true);
  const auto errors = Errors();
  // A fatal check, because the next lines index the list.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("Find GemeObject Error: None"));
  EXPECT_THAT(errors[1], ::testing::HasSubstr("Get Child Error: A/None"));
}

TEST_F(KToolTreeTest, ScalesEveryParticleSystemOrElseTheObject) {
  auto effect = GameObject::Create("Effect");
  auto child = GameObject::Create("Child", effect);
  child->SetActive(false);
  auto system = child->AddComponent<platform::ParticleSystem>();
  // The values are held by copy, as the same system is changed next.
  const auto before = system->Main();
  KTool::ScaleParticleSystem(*effect, 2);
  EXPECT_FLOAT_EQ(system->Main().startSizeMultiplier, before.startSizeMultiplier * 2);
  EXPECT_FLOAT_EQ(system->Main().startSpeedMultiplier, before.startSpeedMultiplier * 2);
  EXPECT_FLOAT_EQ(system->Main().startRotationMultiplier, before.startRotationMultiplier * 2);
  // The object that carries the system is scaled too, while its parent, which has none, keeps
  // scale 1.
  EXPECT_EQ(child->GetTransform().localScale, glm::vec3(2));
  EXPECT_EQ(effect->GetTransform().localScale, glm::vec3(1));

  auto plain = GameObject::Create("Plain");
  plain->GetTransform().localScale = glm::vec3(7);
  // With no particle system in the tree the object itself is scaled. The factor replaces the old 7
  // in x and y, and z becomes 1.
  KTool::ScaleParticleSystem(*plain, 3);
  EXPECT_EQ(plain->GetTransform().localScale, glm::vec3(3, 3, 1));
}

}  // namespace
}  // namespace zt::util

namespace zt::util {
namespace {

class KToolStaticAndCollidersTest : public testing::EngineTest {};

TEST_F(KToolStaticAndCollidersTest, StaticMarksReachTheWholeTreeAndCopies) {
  auto root = GameObject::Create("R");
  auto child = GameObject::Create("C", root);
  auto grandChild = GameObject::Create("G", child);
  grandChild->SetActive(false);
  // A separate object outside the tree shows that the marking stops at the root's own descendants.
  auto outside = GameObject::Create("O");
  KTool::SetStaticRecursively(*root);
  for (const auto& object : {root, child, grandChild}) EXPECT_TRUE(object->isStatic) << object->Name();
  EXPECT_FALSE(outside->isStatic);
  // Copying must carry the marks along, down to the inactive grandchild.
  auto copy = platform::Instantiate(*root);
  EXPECT_TRUE(copy->isStatic);
  EXPECT_TRUE(copy->FindChild("C/G")->isStatic);
}

TEST_F(KToolStaticAndCollidersTest, ColliderCentresMoveToTheGivenZ) {
  auto root = GameObject::Create("R");
  root->GetTransform().localPosition = {0, 0, 2};
  auto box = root->AddComponent<platform::BoxCollider>(glm::vec3(1, 2, 3), glm::vec3(1));
  auto child = GameObject::Create("C", root);
  child->GetTransform().localPosition = {0, 0, 1};  // world z 3
  auto sphere = child->AddComponent<platform::SphereCollider>(glm::vec3(4, 5, 6), 1.0f);
  auto hidden = GameObject::Create("H", root);
  hidden->SetActive(false);
  auto hiddenBox = hidden->AddComponent<platform::BoxCollider>(glm::vec3(0, 0, 7), glm::vec3(1));

  KTool::AdjustCollidersCenterZ(*root, 10);
  // The new z is the target less the sum of the old centre and the object's world z: 10 - 5 = 5
  // for the box and 10 - 9 = 1 for the sphere. x and y stay as they were.
  EXPECT_EQ(box->Center(), glm::vec3(1, 2, 10 - (3 + 2)));
  EXPECT_EQ(sphere->Center(), glm::vec3(4, 5, 10 - (6 + 3)));
  EXPECT_EQ(hiddenBox->Center(), glm::vec3(0, 0, 7));  // inactive objects are left out
}

}  // namespace
}  // namespace zt::util
