// Shared player resources: finding and making them, their material copies and ids, the shared
// per-frame values, each player's block values, and culling with level of detail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/matrix.hpp>

#include "gpuskinning/gpu_skin_player_mono_manager.hpp"
#include "gpuskinning/gpu_skin_player_resources.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/world_transform.hpp"
#include "skin_fixture.hpp"
#include "support/engine_fixture.hpp"

namespace zt::gpuskinning {
namespace {

using platform::Material;
using State = GpuSkinPlayerResources::MaterialState;
using testing::FakeComponent;

::testing::AssertionResult Near(const glm::mat4& a, const glm::mat4& b) {
  for (int c = 0; c < 4; ++c)
    if (!glm::all(glm::epsilonEqual(a[c], b[c], 1e-5f)))
      return ::testing::AssertionFailure() << "column " << c << " differs";
  return ::testing::AssertionSuccess();
}

class PlayerResourcesTest : public zt::testing::EngineTest {
 protected:
  // The returned pointer belongs to the manager and is good until the last player of these
  // resources is unregistered. The raw data always fits the animation, so tests of bad data call
  // the manager directly.
  GpuSkinPlayerResources* Register(FakeComponent& player, std::shared_ptr<Material> shadow = nullptr,
                                   std::shared_ptr<GpuSkinAnimation> anim = nullptr) {
    if (!anim) anim = anim_;
    GpuSkinPlayerResources* r = nullptr;
    manager_.Register(anim, mesh_, mtrl_, shadow, testing::RawData(*anim), &player, r);
    return r;
  }
  // A player whose object stands at `position`.
  std::unique_ptr<FakeComponent> PlayerAt(glm::vec3 position) {
    // The component is returned by pointer because the resources keep its address: it must neither
    // move nor die while it is registered.
    auto object = platform::GameObject::Create("unit");
    platform::SetWorldPosition(*object, position);
    return std::make_unique<FakeComponent>(object);
  }

  GpuSkinPlayerMonoManager manager_;
  std::shared_ptr<GpuSkinAnimation> anim_ = testing::Animation("walker");
  std::shared_ptr<platform::Mesh> mesh_ = std::make_shared<platform::Mesh>("base");
  std::shared_ptr<Material> mtrl_ = std::make_shared<Material>("skin");
  std::shared_ptr<Material> shadow_ = std::make_shared<Material>("shadow");
};

// Resources are found by their parts, so b joins a, while c brings a shadow material and gets a
// set of its own. Each set makes one material copy per state, and a second one per state for
// shadows.
TEST_F(PlayerResourcesTest, SamePartsShareAShadowMaterialMakesNewResourcesWithTheNextId) {
  FakeComponent a, b, c;
  GpuSkinPlayerResources* first = Register(a);
  ASSERT_TRUE(first);
  EXPECT_EQ(Register(b), first);
  EXPECT_EQ(first->id, 1);
  EXPECT_EQ(first->players.size(), 2u);
  EXPECT_EQ(first->cullingBounds.Size(), 2);
  EXPECT_EQ(first->GetShadowMaterial(State::RootOn_BlendOff), nullptr);

  GpuSkinPlayerResources* second = Register(c, shadow_);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->id, 2);
  EXPECT_EQ(manager_.items.size(), 2u);
  EXPECT_EQ(manager_.IdUsed, (std::set<int>{1, 2}));
  for (int s = 0; s < GpuSkinPlayerResources::kStates; ++s) {
    const std::string keyword = GpuSkinPlayerResources::keywords[static_cast<std::size_t>(s)];
    const auto& copy = *second->GetMaterial(static_cast<State>(s))->material;
    const auto& shadowCopy = *second->GetShadowMaterial(static_cast<State>(s))->material;
    EXPECT_EQ(copy.Name(), keyword);
    EXPECT_EQ(shadowCopy.Name(), keyword + "_Shadow");
    // The queue is a base plus the id of the resources: 4000 + 2 for the normal copy and 3300 + 2
    // for the shadow, so sets with different ids do not share a queue.
    EXPECT_EQ(copy.RenderQueue(), 4002);
    EXPECT_EQ(shadowCopy.RenderQueue(), 3302);
    EXPECT_TRUE(copy.EnableInstancing());
    EXPECT_TRUE(shadowCopy.EnableInstancing());
    EXPECT_EQ(copy.Data().keywords, std::vector<std::string>{keyword});  // only its own keyword
    EXPECT_EQ(shadowCopy.Data().keywords, std::vector<std::string>{keyword});
    // Keywords and queue are set on copies. Were the source used itself, one state's keyword would
    // show up in the others.
    EXPECT_NE(&copy, mtrl_.get());
  }
  EXPECT_TRUE(mtrl_->Data().keywords.empty());  // the source stays as it was
  EXPECT_EQ(second->texture->Name(), "GpuSkinTextureMatrix");
  // Registering c again with the same parts finds the existing set, so no second texture is made.
  EXPECT_EQ(second->texture, Register(c, shadow_)->texture);
}

// The lowest free id is taken: with only 2 in use the next set gets 1, and queues 4001 and 3301
// with it. The new shadow material makes the parts differ, so b's resources are not found instead.
TEST_F(PlayerResourcesTest, AFreedIdIsTakenAgainWithItsQueues) {
  FakeComponent a, b, c;
  Register(a);
  Register(b, shadow_);
  manager_.Unregister(&a);
  EXPECT_EQ(manager_.IdUsed, std::set<int>{2});
  GpuSkinPlayerResources* again = Register(c, std::make_shared<Material>("other shadow"));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->id, 1);
  EXPECT_EQ(again->GetMaterial(State::RootOff_BlendOff)->material->RenderQueue(), 4001);
  EXPECT_EQ(again->GetShadowMaterial(State::RootOff_BlendOff)->material->RenderQueue(), 3301);
}

// Ids run from 1 to 1999. When all are taken the set still works, but with id 0 and the bare base
// queues. As 0 is never recorded, several sets may have it, and unregistering one frees nothing.
TEST_F(PlayerResourcesTest, WithEveryIdInUseNewResourcesGetIdZeroUnrecorded) {
  for (int id = 1; id <= GpuSkinPlayerMonoManager::kMaxId; ++id) manager_.IdUsed.insert(id);
  FakeComponent a;
  GpuSkinPlayerResources* r = Register(a, shadow_);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->id, 0);
  EXPECT_EQ(r->GetMaterial(State::RootOn_BlendOff)->material->RenderQueue(), 4000);
  EXPECT_EQ(r->GetShadowMaterial(State::RootOn_BlendOff)->material->RenderQueue(), 3300);
  EXPECT_EQ(manager_.IdUsed.size(), 1999u);
  EXPECT_FALSE(manager_.IdUsed.contains(0));
  manager_.Unregister(&a);
  EXPECT_EQ(manager_.IdUsed.size(), 1999u);
}

// Players and spheres are matched by position, so a second entry for the same player would put the
// two lists out of step.
TEST_F(PlayerResourcesTest, APlayerRegisteredTwiceIsListedOnceWithOneSphere) {
  FakeComponent a;
  GpuSkinPlayerResources* r = Register(a);
  EXPECT_EQ(Register(a), r);
  EXPECT_EQ(r->players.size(), 1u);
  EXPECT_EQ(r->cullingBounds.Size(), 1);
  EXPECT_EQ(r->cullingGroup->BoundingSphereCount(), 1);
}

// Sphere i belongs to player i. Removing the first player moves the others down by one, and the
// next bounds update must write their positions to the new places.
TEST_F(PlayerResourcesTest, RemovingTheFirstOfThreeKeepsSpheresWithTheirPlayers) {
  auto a = PlayerAt({1, 0, 0}), b = PlayerAt({2, 0, 0}), c = PlayerAt({3, 0, 0});
  GpuSkinPlayerResources* r = Register(*a);
  Register(*b);
  Register(*c);
  manager_.Unregister(a.get());
  EXPECT_EQ(r->players, (std::vector<GpuSkinComponentLink*>{b.get(), c.get()}));
  Step();
  r->UpdateCullingBounds();
  EXPECT_EQ(r->cullingBounds.Size(), 2);
  EXPECT_EQ(r->cullingBounds[0], (platform::BoundingSphere{{2, 0, 0}, 1.0f}));
  EXPECT_EQ(r->cullingBounds[1], (platform::BoundingSphere{{3, 0, 0}, 1.0f}));
  // The place behind the last player is cleared, so the third player's old sphere does not linger
  // there.
  EXPECT_EQ(r->cullingBounds[2], platform::BoundingSphere{});
  EXPECT_EQ(r->cullingGroup->BoundingSphereCount(), 2);
}

// Each case lacks one required part. A destroyed material counts as missing although its pointer
// is not null. No id may be used up by a failed call.
TEST_F(PlayerResourcesTest, MissingPartsRegisterNothing) {
  FakeComponent a;
  auto destroyed = std::make_shared<Material>("gone");
  destroyed->Destroy();
  auto raw = testing::RawData(*anim_);
  const struct {
    const char* name;
    std::shared_ptr<GpuSkinAnimation> anim;
    std::shared_ptr<Material> mtrl;
    std::shared_ptr<platform::TextAsset> raw;
    GpuSkinComponentLink* player;
  } cases[] = {{"animation", nullptr, mtrl_, raw, &a},
               {"material", anim_, nullptr, raw, &a},
               {"destroyed material", anim_, destroyed, raw, &a},
               {"raw data", anim_, mtrl_, nullptr, &a},
               {"player", anim_, mtrl_, raw, nullptr}};
  for (const auto& c : cases) {
    // A pointer that is not null and is never followed: it proves that Register clears the output
    // itself and does not just leave it alone.
    GpuSkinPlayerResources* r = reinterpret_cast<GpuSkinPlayerResources*>(&a);  // must be cleared
    manager_.Register(c.anim, mesh_, c.mtrl, nullptr, c.raw, c.player, r);
    EXPECT_EQ(r, nullptr) << c.name;
  }
  EXPECT_TRUE(manager_.items.empty());
  EXPECT_TRUE(manager_.IdUsed.empty());
}

// The data has to be exactly 8 bytes for each texel, so 256 x 64 needs 131072. Any other length is
// refused with one error that names the animation and the length it got.
TEST_F(PlayerResourcesTest, RawDataOfTheWrongLengthRegistersNothingAndLogsAnError) {
  const struct {
    int width, height;
    std::string bytes;
    const char* said;
  } cases[] = {{256, 64, "short", "5 bytes"},
               // 8 x width x height is 2^64 + 64: a wrapping product would take these 64 bytes
               {1073807362, 2147352580, std::string(64, '\0'), "64 bytes"}};
  for (const auto& c : cases) {
    FakeComponent a;
    anim_->textureWidth = c.width;
    anim_->textureHeight = c.height;
    // Cleared for each case, so that the count of one below belongs to this call alone.
    platform::Console().ClearEntries();
    GpuSkinPlayerResources* r = nullptr;
    manager_.Register(anim_, mesh_, mtrl_, nullptr, std::make_shared<platform::TextAsset>("raw", c.bytes), &a,
                      r);
    EXPECT_EQ(r, nullptr) << c.said;
    EXPECT_TRUE(manager_.items.empty()) << c.said;
    const auto errors = platform::Console().Messages(platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << c.said;
    EXPECT_NE(errors[0].find("walker"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
  }
}

// The sparse frame names bone 4, but the four bones end at index 3. It is found before an id is
// taken or an item is added, so the manager stays usable after the exception.
TEST_F(PlayerResourcesTest, AnInconsistentSparseFrameFailsBeforeAnythingChanges) {
  FakeComponent a;
  auto anim = testing::Animation("broken");
  auto& frame = anim->clips[1].frames[3];
  // An empty matrix list marks the frame as sparse. With the full list still there the small one
  // would not come into play.
  frame.matrices.clear();
  frame.smallMatricesIndex = {0, 4};
  frame.smallMatrices = {testing::Pose(1), testing::Pose(2)};
  EXPECT_THROW(Register(a, nullptr, anim), std::invalid_argument);
  EXPECT_TRUE(manager_.items.empty());
  EXPECT_TRUE(manager_.IdUsed.empty());
}

// A sparse frame lists only some bones. Registration writes the full list into the caller's
// animation itself, and bones that are not listed get zero matrices, not identity ones.
TEST_F(PlayerResourcesTest, RegistrationExpandsTheSharedAnimationsSparseFrames) {
  FakeComponent a;
  auto& frame = anim_->clips[0].frames[2];
  frame.matrices.clear();
  frame.smallMatricesIndex = {1};
  frame.smallMatrices = {testing::Pose(7)};
  Register(a);
  EXPECT_EQ(frame.matrices,
            (std::vector<glm::mat4>{glm::mat4(0.0f), testing::Pose(7), glm::mat4(0.0f), glm::mat4(0.0f)}));
}

TEST_F(PlayerResourcesTest, TheLastUnregisterDestroysCopiesAndTexture) {
  FakeComponent a, b;
  GpuSkinPlayerResources* r = Register(a, shadow_);
  Register(b, shadow_);
  // The pointers are taken now, because the resources leave the manager with their last player.
  // Holding them also keeps the objects readable, so that their destroyed state can be checked.
  auto copy = r->GetMaterial(State::RootOn_BlendOff)->material;
  auto shadowCopy = r->GetShadowMaterial(State::RootOff_BlendOff)->material;
  auto texture = r->texture;
  manager_.Unregister(&a);
  // One player is left, so nothing may be freed yet.
  EXPECT_TRUE(copy->Alive());
  manager_.Unregister(&b);
  EXPECT_TRUE(copy->Destroyed());
  EXPECT_TRUE(shadowCopy->Destroyed());
  EXPECT_TRUE(texture->Destroyed());
  EXPECT_TRUE(manager_.items.empty());
  EXPECT_TRUE(manager_.IdUsed.empty());
  EXPECT_FALSE(mtrl_->Destroyed());
  // Running frames afterwards shows that the culling service no longer reaches for the removed
  // group.
  Step(2);  // the culling service left the frame with them
  // A player that is already gone and a null one are both ignored.
  manager_.Unregister(&b);
  manager_.Unregister(nullptr);
}

// The texture and the size vector are the same for every player, so the first update of a copy in
// a frame sets both and the later ones skip them. Three players over two frames thus make four
// sets per copy and not twelve.
TEST_F(PlayerResourcesTest, SharedValuesAreSetOncePerFramePerCopyHoweverManyPlayers) {
  FakeComponent a, b, c;
  GpuSkinPlayerResources* r = Register(a, shadow_);
  Register(b, shadow_);
  Register(c, shadow_);
  GpuSkinMaterial& copy = *r->GetMaterial(State::RootOff_BlendOff);
  GpuSkinMaterial& shadowCopy = *r->GetShadowMaterial(State::RootOff_BlendOff);
  GpuSkinMaterial& other = *r->GetMaterial(State::RootOn_BlendOff);
  for (int frame = 1; frame <= 2; ++frame) {
    // Moves the engine to the next frame, without which the second round would count as a repeat
    // and set nothing.
    Step();
    for (int player = 0; player < 3; ++player) r->Update(1.0f / 30.0f, copy, &shadowCopy);
    EXPECT_EQ(copy.material->SetCount(), 2u * static_cast<unsigned>(frame));
    EXPECT_EQ(shadowCopy.material->SetCount(), 2u * static_cast<unsigned>(frame));
  }
  // The values are tracked per copy: a state that no player uses costs nothing.
  EXPECT_EQ(other.material->SetCount(), 0u);
  const auto& ids = GpuSkinShaderIds::Get();
  EXPECT_EQ(copy.material->GetVector(ids.textureSizeNumPixelsPerFrame), glm::vec4(256, 64, 12, 0));
  EXPECT_EQ(copy.material->GetTexture(ids.textureMatrix), r->texture);
  EXPECT_EQ(shadowCopy.material->GetTexture(ids.textureMatrix), r->texture);
}

// Values that differ between players go into a property block, so that players can share one
// material. The fade values are written only while the fade runs.
TEST_F(PlayerResourcesTest, PlayingDataGoesToThePlayersBlockAndFadeValuesStay) {
  FakeComponent a;
  GpuSkinPlayerResources* r = Register(a);
  GpuSkinClip& clipA = anim_->clips[0];
  GpuSkinClip& clipB = anim_->clips[1];
  const auto& ids = GpuSkinShaderIds::Get();
  auto object = platform::GameObject::Create("unit");
  auto renderer = object->AddComponent<platform::MeshRenderer>();
  renderer->SetSharedMaterials({r->GetMaterial(State::RootOn_BlendOn_CrossFadeRootOn)->material});
  platform::MaterialPropertyBlock block;

  // The progress of 0.15 in a fade of 0.3 gives the weight 0.5. The 120 and 300 are the
  // segmentations of the two clips.
  r->UpdatePlayingData(block, clipA, 7, clipA.frames[7], true, &clipB, 4, 0.3f, 0.15f);
  renderer->SetPropertyBlock(block, 0);
  EXPECT_EQ(block.GetVector(ids.frameIndexPixelSegmentation), glm::vec4(7, 120, 0, 0));
  EXPECT_TRUE(Near(block.GetMatrix(ids.rootMotion), glm::inverse(clipA.frames[7].matrices[0])));
  EXPECT_TRUE(Near(block.GetMatrix(ids.rootMotionCrossFade), glm::inverse(clipB.frames[4].matrices[0])));
  EXPECT_EQ(block.GetVector(ids.frameIndexPixelSegmentationBlendCrossFade), glm::vec4(4, 300, 0.5f, 0));
  EXPECT_EQ(renderer->GetPropertyBlock(0).GetVector(ids.frameIndexPixelSegmentationBlendCrossFade),
            glm::vec4(4, 300, 0.5f, 0));

  // The progress of 0.35 is past 0.3. The current clip moves on to frame 8, while the fade vector
  // keeps frame 4 and weight 0.5 although frame 5 was passed in.
  r->UpdatePlayingData(block, clipA, 8, clipA.frames[8], true, &clipB, 5, 0.3f, 0.35f);  // the fade is over
  EXPECT_EQ(block.GetVector(ids.frameIndexPixelSegmentation), glm::vec4(8, 120, 0, 0));
  EXPECT_EQ(block.GetVector(ids.frameIndexPixelSegmentationBlendCrossFade), glm::vec4(4, 300, 0.5f, 0));
  EXPECT_TRUE(Near(block.GetMatrix(ids.rootMotionCrossFade), glm::inverse(clipB.frames[4].matrices[0])));
  EXPECT_TRUE(Near(block.GetMatrix(ids.rootMotion), glm::inverse(clipA.frames[8].matrices[0])));
}

// Without matrices there is nothing to invert, so the root entries are left out and not filled
// with a default. The fade vector is still written, since it needs only the index and the clip's
// segmentation.
TEST_F(PlayerResourcesTest, AFrameWithoutTheRootMatrixWritesNoRootMotion) {
  FakeComponent a;
  GpuSkinPlayerResources* r = Register(a);
  const auto& ids = GpuSkinShaderIds::Get();
  GpuSkinClip& clipB = anim_->clips[1];
  GpuSkinFrame empty;
  platform::MaterialPropertyBlock block;
  r->UpdatePlayingData(block, anim_->clips[0], 0, empty, true, &clipB, 99, 0.3f, 0.1f);
  EXPECT_FALSE(block.Properties().Has(ids.rootMotion));
  EXPECT_FALSE(block.Properties().Has(ids.rootMotionCrossFade));  // frame 99 is past B's frames
  EXPECT_EQ(block.GetVector(ids.frameIndexPixelSegmentationBlendCrossFade).y, 300.0f);
}

// The factor is progress divided by time, held between 0 and 1, and it ignores the clip. A time of
// 0 gives 0 and no division. Progress equal to the time still blends at full weight, and a
// negative one blends at weight 0.
TEST(CrossFade, BlendingNeedsALastClipATimeAndProgressWithinIt) {
  GpuSkinClip last;
  const struct {
    const GpuSkinClip* clip;
    float time, progress;
    bool blending;
    float factor;
  } cases[] = {{&last, 0.3f, 0.15f, true, 0.5f}, {&last, 0.3f, 0.45f, false, 1.0f},
               {&last, 0.0f, 0.0f, false, 0.0f}, {nullptr, 0.3f, 0.1f, false, 1.0f / 3.0f},
               {&last, 0.3f, 0.3f, true, 1.0f},  {&last, 0.3f, -0.1f, true, 0.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(GpuSkinPlayerResources::IsCrossFadeBlending(c.clip, c.time, c.progress), c.blending)
        << c.time << " " << c.progress;
    EXPECT_FLOAT_EQ(GpuSkinPlayerResources::CrossFadeBlendFactor(c.progress, c.time), c.factor)
        << c.time << " " << c.progress;
  }
}

// The camera is made before a test registers its players, because the culling group reports
// nothing without one.
class CullingLodTest : public PlayerResourcesTest {
 protected:
  CullingLodTest() { platform::CreateMainCamera()->SetAspect(0.5625f); }
  // Places the spheres and runs the frame that evaluates them.
  void Cull(GpuSkinPlayerResources& r) {
    // The bounds must be written before the step. The other way round, the frame would judge the
    // spheres at their old places.
    r.UpdateCullingBounds();
    Step();
  }
  std::shared_ptr<platform::Mesh> lod1_ = std::make_shared<platform::Mesh>("lod1");
  std::shared_ptr<platform::Mesh> lod2_ = std::make_shared<platform::Mesh>("lod2");
};

// The distance picks the band: the nearest one uses the base mesh, the next ones the entries of
// lodMeshes. At 45 the last entry still holds, so distant players do not run off the end of the
// list.
TEST_F(CullingLodTest, EnteringViewChoosesTheBandsMeshAndShowsThePlayer) {
  anim_->lodMeshes = {lod1_, lod2_};
  const struct {
    glm::vec3 position;
    std::shared_ptr<platform::Mesh> mesh;
  } cases[] = {{{0, 0, 5}, mesh_}, {{0, 0, 11}, lod1_}, {{0, 0, 25}, lod2_}, {{0, 0, 45}, lod2_}};
  // Held by pointer, since the vector moves its elements as it grows and the resources keep the
  // components' addresses.
  std::vector<std::unique_ptr<FakeComponent>> players;
  GpuSkinPlayerResources* r = nullptr;
  for (const auto& c : cases) {
    players.push_back(PlayerAt(c.position));
    r = Register(*players.back());
  }
  Cull(*r);
  for (std::size_t i = 0; i < players.size(); ++i) {
    EXPECT_EQ(players[i]->player.meshes, std::vector<std::shared_ptr<platform::Mesh>>{cases[i].mesh}) << i;
    EXPECT_TRUE(players[i]->player.visible) << i;
  }
  // Events come only from a change of visibility or band, so a second pass with the same positions
  // sets no mesh.
  Cull(*r);  // no change, no event
  EXPECT_EQ(players[3]->player.meshes.size(), 1u);
}

// The group remembers the visibility of each sphere. If the removed player's state stayed at place
// 0, the one moving in would count as visible already, and its real entry into view would raise no
// event.
TEST_F(CullingLodTest, APlayerMovedDownByARemovalStillGetsItsOwnEntryIntoView) {
  auto seen = PlayerAt({0, 0, 5});
  auto unseen = PlayerAt({0, 0, -20});  // behind the camera
  GpuSkinPlayerResources* r = Register(*seen);
  Register(*unseen);
  Cull(*r);
  ASSERT_TRUE(seen->player.visible);
  ASSERT_FALSE(unseen->player.visible);
  manager_.Unregister(seen.get());  // `unseen` moves down to sphere 0
  EXPECT_FALSE(r->cullingGroup->IsVisible(0));
  platform::SetWorldPosition(*unseen->SceneObject(), {0, 0, 5});
  Cull(*r);
  EXPECT_TRUE(unseen->player.visible);
}

// At distance 11 the first entry is due, which is null. The base mesh steps in, not the next entry
// that exists.
TEST_F(CullingLodTest, AMissingLodEntryFallsBackToTheBaseMesh) {
  anim_->lodMeshes = {nullptr, lod2_};
  auto near = PlayerAt({0, 0, 11});
  GpuSkinPlayerResources* r = Register(*near);
  Cull(*r);
  EXPECT_EQ(near->player.meshes, std::vector<std::shared_ptr<platform::Mesh>>{mesh_});
}

// Entering view sets the player visible, but leaving it only changes the group's own state. Code
// that wants a player hidden has to call SetVisible itself.
TEST_F(CullingLodTest, LeavingViewNeverHidesOnlyScriptsDo) {
  auto a = PlayerAt({0, 0, 5});
  GpuSkinPlayerResources* r = Register(*a);
  Cull(*r);
  ASSERT_TRUE(a->player.visible);
  platform::SetWorldPosition(*a->SceneObject(), {0, 0, -20});
  Cull(*r);
  EXPECT_FALSE(r->cullingGroup->IsVisible(0));
  EXPECT_TRUE(a->player.visible);
  EXPECT_EQ(a->player.meshes.size(), 1u);
}

// The sphere belongs to the component and is judged as usual, but there is no player yet to
// receive the mesh or the visibility.
TEST_F(CullingLodTest, AComponentWithoutAPlayerIsSkipped) {
  auto a = PlayerAt({0, 0, 5});
  a->hasPlayer = false;
  GpuSkinPlayerResources* r = Register(*a);
  Cull(*r);
  EXPECT_TRUE(r->cullingGroup->IsVisible(0));
  EXPECT_TRUE(a->player.meshes.empty());
  EXPECT_FALSE(a->player.visible);
}

// A change of the setting takes effect at once, without waiting for a culling event that may never
// come while the band stays the same.
TEST_F(CullingLodTest, LodSettingChangesFollowTheCurrentBand) {
  anim_->lodMeshes = {lod1_, lod2_};
  auto a = PlayerAt({0, 0, 45});
  GpuSkinPlayerResources* r = Register(*a);
  Cull(*r);
  // Emptied, so that the next entry can only come from the setting change.
  a->player.meshes.clear();
  r->LODSettingChanged(&a->player);
  EXPECT_EQ(a->player.meshes, std::vector<std::shared_ptr<platform::Mesh>>{lod2_});
  a->player.lodEnabled = false;
  r->LODSettingChanged(&a->player);
  EXPECT_EQ(a->player.meshes.back(), nullptr);  // back to the base mesh

  FakeComponent stranger;
  r->LODSettingChanged(&stranger.player);  // not registered here: nothing
  EXPECT_TRUE(stranger.player.meshes.empty());
}

// Uses the plain fixture, which makes no camera. The group exists but has no target, so even a
// player in front of the origin gets neither mesh nor visibility.
TEST_F(PlayerResourcesTest, WithoutAMainCameraTheServiceReportsNothing) {
  auto a = PlayerAt({0, 0, 5});
  GpuSkinPlayerResources* r = Register(*a);
  ASSERT_TRUE(r->cullingGroup);
  EXPECT_FALSE(r->cullingGroup->TargetCamera());
  r->UpdateCullingBounds();
  Step();
  EXPECT_FALSE(a->player.visible);
  EXPECT_TRUE(a->player.meshes.empty());
}

}  // namespace
}  // namespace zt::gpuskinning
