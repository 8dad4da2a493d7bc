/*
 * Exercises game objects together with their components and the assets they refer to. Main-camera
 * lookup and searches through children depend on which objects are active and on their order, so
 * those tests build small trees and switch parts off. Copying is checked from both sides: what a
 * copy must carry over, and what must stay separate from the original. Destruction is followed by
 * an engine step before its effects are checked.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/scene/asset_copies.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/components_in_children.hpp"
#include "platform/scene/instantiate.hpp"
#include "platform/scene/missing_object.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class SceneObjectsTest : public zt::testing::EngineTest {};

// A component that cannot copy itself.
class Marker final : public Component {};

// Adds cameras that must be passed over, for lack of the tag, for being disabled or for sitting
// under an inactive parent, and checks that none of them is found. The valid ones come afterwards,
// so skipping has to work for the first of them to be returned.
TEST_F(SceneObjectsTest, MainCameraIsTheFirstLiveTaggedCamera) {
  EXPECT_FALSE(Camera::Main());
  auto untagged = GameObject::Create("untagged")->AddComponent<Camera>();
  EXPECT_FALSE(Camera::Main());

  auto disabled = CreateMainCamera("disabled");
  disabled->SetEnabled(false);
  auto hiddenParent = GameObject::Create("hidden");
  auto hidden = GameObject::Create("hidden camera", hiddenParent)->AddComponent<Camera>();
  hidden->SetTag(kMainCameraTag);
  hiddenParent->SetActive(false);
  EXPECT_FALSE(Camera::Main());

  auto first = CreateMainCamera("first");
  auto second = CreateMainCamera("second");
  EXPECT_EQ(Camera::Main(), first);
  Destroy(first->OwnerHandle());
  // The engine is stepped so that the destruction has taken effect before the next lookup.
  Step();
  EXPECT_EQ(Camera::Main(), second);
  // This camera was made before the second one, so it takes precedence as soon as its parent is
  // active again.
  hiddenParent->SetActive(true);
  EXPECT_EQ(Camera::Main(), hidden);
}

TEST_F(SceneObjectsTest, InstantiateCopiesTreePlacementAndCopyableComponents) {
  auto prefab = GameObject::Create("fx");
  prefab->GetTransform().localPosition = {1, 2, 3};
  prefab->GetTransform().localScale = {2, 2, 2};
  auto sprite = std::make_shared<Sprite>(std::make_shared<Texture2D>("t", 4, 4), SpriteFrame{});
  prefab->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  prefab->AddComponent<Marker>();
  auto spark = GameObject::Create("spark", prefab);
  auto ps = spark->AddComponent<ParticleSystem>();
  ps->Main().duration = 2;
  ps->Main().playOnAwake = false;
  GameObject::Create("off", prefab)->SetActive(false);
  // The layer is set on the child, so the check on the copy shows that settings are carried over
  // below the top object too.
  spark->SetLayer(5);

  auto parent = GameObject::Create("parent");
  parent->GetTransform().localPosition = {10, 0, 0};
  auto copy = Instantiate(*prefab, parent);

  EXPECT_EQ(copy->Path(), "parent/fx(Clone)");
  // The local placement is copied unchanged and is then read relative to the new parent, so the
  // world position becomes (10, 0, 0) + (1, 2, 3) = (11, 2, 3).
  EXPECT_EQ(copy->GetTransform().localPosition, glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->Position(), glm::vec3(11, 2, 3));
  // The sprite is an asset: original and copy point to the same one.
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->GetSprite(), sprite);
  // A component that cannot copy itself is left out of the copy, and the rest of the tree is still
  // copied.
  EXPECT_FALSE(copy->GetComponent<Marker>());
  auto copiedSpark = copy->FindChild("spark");
  ASSERT_TRUE(copiedSpark);
  auto copiedPs = copiedSpark->GetComponent<ParticleSystem>();
  EXPECT_EQ(copiedPs->Settings(), ps->Settings());
  EXPECT_EQ(copiedSpark->Layer(), 5);
  // The copied settings have playOnAwake off, so the copy must not start by itself.
  EXPECT_FALSE(copiedPs->IsPlaying());
  EXPECT_FALSE(copy->FindChild("off")->ActiveSelf());
  EXPECT_EQ(prefab->ChildCount(), 2u);  // the original is untouched

  auto gone = GameObject::Create("gone");
  Destroy(gone);
  Step();
  // A handle to a destroyed parent is refused with an error; the copy does not fall back to the
  // root.
  EXPECT_THROW(Instantiate(*prefab, gone), DeadHandleError);
}

TEST_F(SceneObjectsTest, LayersAreZeroToThirtyOne) {
  auto object = GameObject::Create("o");
  EXPECT_EQ(object->Layer(), 0);
  // These are the nearest values outside the range on either side.
  for (int bad : {-1, 32}) EXPECT_THROW(object->SetLayer(bad), std::out_of_range) << bad;
  object->SetLayer(31);
  EXPECT_EQ(object->Layer(), 31);
}

// The copy must not take in itself when it lands inside the tree it copies.
TEST_F(SceneObjectsTest, InstantiateBelowTheOriginalCopiesOnlyTheOriginalTree) {
  auto root = GameObject::Create("root");
  auto leaf = GameObject::Create("leaf", root);

  // The copy becomes a child of the object being copied. It has leaf as its one child, so it did
  // not pick itself up while the tree was being walked.
  auto inside = Instantiate(*root, root);
  EXPECT_EQ(inside->Path(), "root/root(Clone)");
  EXPECT_EQ(inside->ChildCount(), 1u);
  EXPECT_EQ(inside->FindChild("leaf")->ChildCount(), 0u);

  // By now root holds leaf and the first clone, and both are copied. The new clone lands under
  // leaf, yet the leaf inside it has no children, which shows that the tree was taken as it stood
  // before the copy was attached.
  auto below = Instantiate(*root, leaf);
  EXPECT_EQ(below->Path(), "root/leaf/root(Clone)");
  ASSERT_EQ(below->ChildCount(), 2u);  // leaf and the first clone, as they were
  EXPECT_EQ(below->FindChild("leaf")->ChildCount(), 0u);
  EXPECT_EQ(below->FindChild("root(Clone)")->ChildCount(), 1u);
}

TEST_F(SceneObjectsTest, ComponentsInChildrenDepthFirstSkippingInactive) {
  auto root = GameObject::Create("root");
  auto a = GameObject::Create("a", root);
  auto a1 = GameObject::Create("a1", a);
  auto b = GameObject::Create("b", root);
  auto b1 = GameObject::Create("b1", b);
  std::vector<Handle<ParticleSystem>> order;
  // Components are added in an order unlike that of the tree, so the expected lists can come from
  // walking the tree but not from creation order.
  for (auto& o : {b1, a1, root, b, a}) order.push_back(o->AddComponent<ParticleSystem>());
  b->SetActive(false);

  auto names = [](const std::vector<Handle<ParticleSystem>>& list) {
    std::vector<std::string> out;
    for (auto& ps : list) out.push_back(ps->Owner().Name());
    return out;
  };
  EXPECT_EQ(names(ComponentsInChildren<ParticleSystem>(*root, true)),
            (std::vector<std::string>{"root", "a", "a1", "b", "b1"}));
  // Switching b off also hides b1, which is active itself: an inactive child ends the search along
  // its branch.
  EXPECT_EQ(names(ComponentsInChildren<ParticleSystem>(*root, false)),
            (std::vector<std::string>{"root", "a", "a1"}));
  // The object the search starts from is included even when inactive, and its active children are
  // still visited. Only b's branch stays out.
  root->SetActive(false);
  EXPECT_EQ(names(ComponentsInChildren<ParticleSystem>(*root, false)),
            (std::vector<std::string>{"root", "a", "a1"}));
}

TEST_F(SceneObjectsTest, ParticleSystemStartsWithTheEngineDefaults) {
  auto ps = GameObject::Create("ps")->AddComponent<ParticleSystem>();
  EXPECT_EQ(ps->Main().duration, 5.0f);
  EXPECT_TRUE(ps->Main().loop);
  EXPECT_EQ(ps->Main().startDelayMultiplier, 0.0f);
  EXPECT_EQ(ps->Main().startLifetimeMultiplier, 5.0f);
  EXPECT_TRUE(ps->Emission().enabled);
  EXPECT_EQ(ps->Emission().rateOverTimeMultiplier, 10.0f);
  EXPECT_TRUE(ps->IsPlaying());  // plays on awake
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(SceneObjectsTest, MaterialCopyIsIndependent) {
  auto source = std::make_shared<Material>("mat", MaterialData{"Unlit", {{"_Alpha", 0.5f}}, {}, {}, {"FOG"}});
  auto copy = CopyMaterial(source);
  ASSERT_NE(copy, source);
  EXPECT_EQ(copy->Name(), "mat");
  EXPECT_EQ(copy->Data(), source->Data());
  // The copy has its own table of values, so writing 1 to it leaves the source at 0.5.
  copy->MutableData().floats["_Alpha"] = 1.0f;
  EXPECT_EQ(source->Data().floats.at("_Alpha"), 0.5f);

  EXPECT_THROW(CopyMaterial(nullptr), MissingObjectError);
  source->Destroy();
  // A destroyed material is refused with the same error as a null one, although the pointer itself
  // is still valid.
  EXPECT_THROW(CopyMaterial(source), MissingObjectError);
}

TEST_F(SceneObjectsTest, MaterialCopyTakesTheRunTimeSettingsButCountsItsOwnSets) {
  const int tint = PropertyToID("_CopyTint");
  auto source = std::make_shared<Material>("mat");
  source->SetRenderQueue(4100);
  source->SetEnableInstancing(true);
  source->SetHideFlags(HideFlags::DontSave);
  // This set is made on the source before copying. The copy takes over the value but starts its
  // own count at 0.
  source->SetVector(tint, {1, 2, 3, 4});
  auto copy = CopyMaterial(source);
  EXPECT_EQ(copy->RenderQueue(), 4100);
  EXPECT_TRUE(copy->EnableInstancing());
  EXPECT_EQ(copy->GetHideFlags(), HideFlags::DontSave);
  EXPECT_EQ(copy->GetVector(tint), glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(copy->SetCount(), 0u);
  copy->SetVector(tint, {0, 0, 0, 0});
  EXPECT_EQ(source->GetVector(tint), glm::vec4(1, 2, 3, 4));
}

TEST_F(SceneObjectsTest, SpriteCreateChecksItsRectangle) {
  auto texture = std::make_shared<Texture2D>("atlas", 64, 32);
  // The rectangle ends at 16 + 32 = 48 of 64 across and at 32 of 32 upwards, so touching the
  // texture's edge is allowed.
  auto sprite = CreateSprite(texture, {16, 0, 32, 32}, {0.5f, 0.25f});
  EXPECT_EQ(sprite->Texture(), texture);
  EXPECT_EQ(sprite->Frame().rect, (SpriteRect{16, 0, 32, 32}));
  EXPECT_EQ(sprite->Frame().pivotX, 0.5f);
  EXPECT_EQ(sprite->Frame().pivotY, 0.25f);
  EXPECT_EQ(sprite->Frame().pixelsPerUnit, 100.0f);

  // The first ends at 40 + 32 = 72, past the width of 64, and the second at 1 + 32 = 33, past the
  // height of 32. NaN needs care in such a check: comparisons like NaN < 0 or NaN > 64 are false,
  // so tests for bad values alone would let it through.
  const SpriteRect bad[] = {{40, 0, 32, 32}, {0, 1, 64, 32}, {-1, 0, 8, 8}, {0, 0, 0, 8}, {0, 0, NAN, 8}};
  for (const auto& r : bad)
    EXPECT_THROW(CreateSprite(texture, r, {0.5f, 0.5f}), std::invalid_argument) << r.x << "," << r.y;
  // The rectangle is valid here, so the refusal comes from the pivot.
  EXPECT_THROW(CreateSprite(texture, {0, 0, 8, 8}, {NAN, 0}), std::invalid_argument);
  EXPECT_THROW(CreateSprite(nullptr, {0, 0, 8, 8}, {0, 0}), MissingObjectError);
}

}  // namespace
}  // namespace zt::platform
