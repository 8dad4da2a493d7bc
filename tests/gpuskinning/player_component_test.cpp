// The player component and the script setters: waiting for assets, the default clip, errors
// without a player, the per-frame step, the look setters and time offsets, destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "animation_bundles.hpp"
#include "gpuskinning/gpu_skin_player_mono.hpp"
#include "platform/assets/shader_properties.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/world_transform.hpp"
#include "skin_fixture.hpp"
#include "support/engine_fixture.hpp"

namespace zt::gpuskinning {
namespace {

// Most tests add a component with Added, adjust its fields or the shared animation, and then call
// InitAll, which builds the player. Value and player() work on mono_, so it must be assigned
// first.
class PlayerComponentTest : public zt::testing::EngineTest {
 protected:
  PlayerComponentTest() {
    ResetGpuSkinning();
    // Some tests count the logged errors exactly, so earlier entries have to go.
    platform::Console().ClearEntries();
    // Appended to "A" and "B", so it is index 2 and the last clip.
    anim_->clips.push_back(testing::Clip("C", 90, 4, false, 5));  // 3 s
  }
  ~PlayerComponentTest() override { ResetGpuSkinning(); }

  platform::Handle<GpuSkinPlayerMono> Added(const std::string& name = "Unit") {
    return platform::GameObject::Create(name)->AddComponent<GpuSkinPlayerMono>();
  }
  // As a script's Init hands them: the animation as the data asset of its bundle.
  void InitAll(GpuSkinPlayerMono& mono, std::shared_ptr<platform::TextAsset> raw = nullptr) {
    // Has to come first: the next line passes on the mono.anim that this call sets.
    mono.SetAnimAsset(bundles_.Load(anim_));
    // Without raw data of its own a test gets data made from anim_ in its present state, which
    // fits.
    mono.Init(mono.anim, mesh_, mtrl_, raw ? std::move(raw) : testing::RawData(*anim_));
  }
  float Value(const std::string& property, int slot = 0) {
    // Reads what the renderer holds for the slot, not the player's own block, so it tells whether
    // a setter reached the renderer.
    return player()->mr->GetPropertyBlock(slot).GetFloat(platform::PropertyToID(property));
  }
  // A plain pointer that keeps nothing alive: null while the component waits, and not to be kept
  // across a deletion.
  GpuSkinPlayer* player() { return mono_->GetPlayer().get(); }

  testing::AnimationBundles bundles_{temp().Path() / "bundles"};
  std::shared_ptr<GpuSkinAnimation> anim_ = testing::Animation("walker");
  std::shared_ptr<platform::Mesh> mesh_ = std::make_shared<platform::Mesh>("base");
  std::shared_ptr<platform::Material> mtrl_ = std::make_shared<platform::Material>("skin");
  platform::Handle<GpuSkinPlayerMono> mono_;
};

TEST_F(PlayerComponentTest, AScriptAddedComponentWaitsForItsAssetsThenPlaysClipZero) {
  mono_ = Added();
  EXPECT_FALSE(mono_->GetPlayer());
  // A waiting component is not registered; that happens together with building the player.
  EXPECT_TRUE(GpuSkinPlayerMono::playerManager().items.empty());
  InitAll(*mono_);
  ASSERT_TRUE(player());
  EXPECT_EQ(player()->PlayingClipName(), "A");
  EXPECT_TRUE(player()->IsPlaying());
  EXPECT_EQ(GpuSkinPlayerMono::playerManager().items.size(), 1u);
  EXPECT_EQ(GpuSkinPlayerMono::Version, 2);

  // Keeps the first player alive, so a newly built one could not have the same address and pass as
  // unchanged.
  auto first = mono_->GetPlayer();
  InitAll(*mono_);  // once a player exists nothing changes
  EXPECT_EQ(mono_->GetPlayer(), first);
}

TEST_F(PlayerComponentTest, TheDefaultClipIndexIsClampedIntoTheClips) {
  // With three clips the index is held to 0..2: 7 becomes 2 and -2 becomes 0.
  const struct {
    int index;
    const char* clip;
  } cases[] = {{7, "C"}, {-2, "A"}, {1, "B"}};
  for (const auto& c : cases) {
    auto mono = Added();
    // The fields are set before InitAll because the player takes them over when it is built.
    mono->defaultPlayingClipIndex = c.index;
    mono->rootMotionEnabled = true;
    mono->lodEnabled = false;
    mono->cullingMode = GPUSKinningCullingMode::CullCompletely;
    InitAll(*mono);
    ASSERT_TRUE(mono->GetPlayer());
    EXPECT_EQ(mono->GetPlayer()->PlayingClipName(), c.clip) << c.index;
    EXPECT_TRUE(mono->GetPlayer()->RootMotionEnabled());
    EXPECT_FALSE(mono->GetPlayer()->LODEnabled());
    EXPECT_EQ(mono->GetPlayer()->CullingMode(), GPUSKinningCullingMode::CullCompletely);
  }
}

TEST_F(PlayerComponentTest, TheDefaultClipIsStartedByNameSoTheFirstOfThatNamePlays) {
  // Two clips are now called "A". Index 2 gives that name, and the search by name stops at clip 0.
  anim_->clips[2].name = "A";
  mono_ = Added();
  mono_->defaultPlayingClipIndex = 2;
  InitAll(*mono_);
  ASSERT_TRUE(player());
  // Compares addresses, since the names no longer tell the clips apart. It also shows that the
  // player uses anim_ itself.
  EXPECT_EQ(player()->playingClip, &anim_->clips[0]);
}

TEST_F(PlayerComponentTest, WithoutAPlayerPlayingAndScalingLogTheLostAnimation) {
  mono_ = Added("Unit");
  mono_->PlayAnim("A", false);
  mono_->SetAnimSpeedScale(2.0f);
  const auto errors = platform::Console().Messages(platform::LogType::Error);
  // One error from each call; neither fails in any other way without a player.
  ASSERT_EQ(errors.size(), 2u);
  // The object's name is part of the message, so the log shows which component lacks its
  // animation.
  for (const auto& e : errors) EXPECT_NE(e.find("动画丢失Unit"), std::string::npos) << e;
}

TEST_F(PlayerComponentTest, RawDataThatDoesNotFitLeavesItWaitingWithAnError) {
  mono_ = Added("Unit");
  InitAll(*mono_, std::make_shared<platform::TextAsset>("raw", "short"));
  EXPECT_FALSE(mono_->GetPlayer());
  const auto errors = platform::Console().Messages(platform::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);  // the registry's reason, then the waiting component
  EXPECT_NE(errors[1].find("Unit"), std::string::npos) << errors[1];
  // The failed attempt must leave no entry behind in the manager.
  EXPECT_TRUE(GpuSkinPlayerMono::playerManager().items.empty());

  InitAll(*mono_);  // still waiting: fitting data builds the player
  ASSERT_TRUE(player());
  EXPECT_TRUE(player()->IsPlaying());
}

TEST_F(PlayerComponentTest, EachFrameAdvancesThePlayerByTheScaledFrameTime) {
  mono_ = Added();
  InitAll(*mono_);
  mono_->SetAnimSpeedScale(2.0f);
  // That first update leaves the time at 0, so of the two steps only the second counts: 0.05 s x 2
  // = 0.1 s.
  player()->Play("C", true);  // a one-shot clip: the first update holds
  Step(1, 0.05);
  Step(1, 0.05);
  EXPECT_NEAR(player()->time, 0.1f, 1e-6f);
}

TEST_F(PlayerComponentTest, DestructionUnregistersAndReleasesTheEventFunction) {
  mono_ = Added();
  InitAll(*mono_);
  auto kept = mono_->GetPlayer();
  // The event function holds a copy of the token, so the use count tells whether that function
  // still exists.
  auto token = std::make_shared<int>(1);
  kept->AddAnimEvent([token](GpuSkinPlayer&, int, const std::string&) {});
  EXPECT_EQ(token.use_count(), 2);
  platform::Engine::Current().GetScene().DestroyImmediate(mono_->OwnerHandle());
  // The count drops although kept still holds the player, so destroying the component clears the
  // player's event functions and does not wait for the player to go.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_TRUE(GpuSkinPlayerMono::playerManager().items.empty());
  kept->Update(0.1f);  // a player a script kept reads nothing freed
  // The player is cut off from the shared resource, which is why the update above left the time at
  // 0.
  EXPECT_EQ(kept->res, nullptr);
  EXPECT_EQ(kept->time, 0.0f);

  // Its renderer went with the object: the look setters do nothing.
  kept->SetColorAndStrength({1, 0, 0, 1}, 0.5f);
  kept->ResetStateColorAndStrength();
  kept->SetModelFade(0.5f);
  kept->SetShadowColor({0, 0, 0, 1});
  kept->SetLocalPosWithShadow(1, 2, 3);
  kept->SetLODEnabled(false);
  // The player's own block is still there, but the setters return before they write to it.
  EXPECT_FALSE(kept->mpb.Properties().Has(platform::PropertyToID("_TintColor")));
  EXPECT_FALSE(kept->mpb.Properties().Has(platform::PropertyToID("_StateColor")));
  EXPECT_FALSE(kept->mpb.Properties().Has(platform::PropertyToID("_Transparency")));
  EXPECT_EQ(kept->LocalPosition(), glm::vec3(0.0f));
}

TEST_F(PlayerComponentTest, AnEventThatDestroysItsObjectAtOnceEndsThatUpdateSafely) {
  anim_->clips[0].wrapMode = static_cast<int>(GpuSkinWrapMode::Loop);
  // The event sits at frame 1, so it fires while the player is in the middle of an update.
  anim_->clips[0].events = {{1, 5, "hit"}};
  mono_ = Added();
  InitAll(*mono_);
  int heard = 0;
  // The handle is captured by value and does not own the object, so it can be tested after the
  // destruction.
  auto object = mono_->OwnerHandle();
  player()->AddAnimEvent([&heard, object](GpuSkinPlayer&, int, const std::string&) {
    ++heard;
    // This frees the running player's owner from inside that player's own call. The update must
    // keep alive what it still uses and must not go on with the clip afterwards.
    platform::Engine::Current().GetScene().DestroyImmediate(object);
  });
  Step(3);  // frames 0, 1 (the event: the component and its only hold on the player go), then nothing
  // A second call would mean that the update went on, or that a later frame still reached the
  // player.
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(object);
  EXPECT_TRUE(GpuSkinPlayerMono::playerManager().items.empty());
}

TEST_F(PlayerComponentTest, DeletePlayerKeepsTheRegistration) {
  // A camera is needed for culling, and the object is placed in its view so that the visibility
  // check further down has something to find.
  platform::CreateMainCamera()->SetAspect(0.5625f);
  mono_ = Added();
  platform::SetWorldPosition(*mono_->OwnerHandle(), {0, 0, 5});  // in view
  InitAll(*mono_);
  auto sharing = Added("Sharing");  // its updates place both spheres
  // Built from the same animation, so both components share one entry in the manager.
  InitAll(*sharing);
  mono_->DeletePlayer();
  EXPECT_FALSE(mono_->GetPlayer());
  // DeletePlayer drops the player but not the component's place in the entry.
  ASSERT_EQ(GpuSkinPlayerMono::playerManager().items.size(), 1u);
  Step();  // culling reaches a component without a player: skipped
  EXPECT_TRUE(GpuSkinPlayerMono::playerManager().items[0]->cullingGroup->IsVisible(0));
  platform::Engine::Current().GetScene().DestroyImmediate(mono_->OwnerHandle());
  ASSERT_EQ(GpuSkinPlayerMono::playerManager().items.size(), 1u);
  // Destroying the component is what ends its registration. The entry stays while another
  // component uses it and goes with the last one.
  EXPECT_EQ(GpuSkinPlayerMono::playerManager().items[0]->players.size(), 1u);
  platform::Engine::Current().GetScene().DestroyImmediate(sharing->OwnerHandle());
  EXPECT_TRUE(GpuSkinPlayerMono::playerManager().items.empty());
}

TEST_F(PlayerComponentTest, LookSettersWriteTheBlockIntoTheirSlot) {
  // The material's own alpha of 0.6 is the base value for the fade below.
  auto shadow = std::make_shared<platform::Material>(
      "shadow", platform::MaterialData{"Shadow", {{"_ShadowColorAlpha", 0.6f}}, {}, {}, {}});
  mono_ = Added();
  mono_->shadowMtrl = shadow;
  InitAll(*mono_);
  GpuSkinPlayer& p = *player();
  p.SetModelFade(0.5f);
  EXPECT_EQ(Value("_Transparency"), 0.5f);
  // The shadow fades along with the model: 0.6 x 0.5 = 0.3, written to slot 1, while the
  // transparency goes to slot 0.
  EXPECT_FLOAT_EQ(Value("_ShadowColorAlpha", 1), 0.3f);
  p.SetColorAndStrength({1, 0, 0, 1}, 0.7f);
  EXPECT_EQ(p.mr->GetPropertyBlock(0).GetVector(platform::PropertyToID("_TintColor")), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(Value("_TintStrength"), 0.7f);
  p.SetStateColorAndStrength({0, 1, 0, 1}, 0.2f);
  p.ResetStateColorAndStrength();
  // Resetting writes white and a strength of 1; it does not remove the properties or bring back
  // earlier values.
  EXPECT_EQ(p.mr->GetPropertyBlock(0).GetVector(platform::PropertyToID("_StateColor")), glm::vec4(1.0f));
  EXPECT_EQ(Value("_StateStrength"), 1.0f);
  p.SetShadowColor({0, 0, 0, 0.5f});
  EXPECT_EQ(p.mr->GetPropertyBlock(1).GetVector(platform::PropertyToID("_ShadowColor")),
            glm::vec4(0, 0, 0, 0.5f));
}

TEST_F(PlayerComponentTest, TheShadowPlaneMovesOnlyForMoreThanFiveHundredths) {
  mono_ = Added();
  mono_->shadowMtrl = std::make_shared<platform::Material>("shadow");
  InitAll(*mono_);
  // Each pass starts from a height of 1. 1.05f is stored slightly low, so the distance is
  // 0.04999995 and the plane stays. 0.95f gives 0.05000001, just over the limit, and it moves.
  // Distance counts in both directions.
  const struct {
    float y;
    bool moves;
  } cases[] = {{1.05f, false}, {1.06f, true}, {0.95f, true}};
  for (const auto& c : cases) {
    GpuSkinPlayer& p = *player();
    p.go->GetTransform().localPosition = {0, 1.0f, 0};
    // A height no case would produce, so an untouched plane can be recognised.
    p.SetShadowPlanePosY(-9.0f);
    p.SetLocalPosWithShadow(3, c.y, 4);
    EXPECT_EQ(p.LocalPosition(), glm::vec3(3, c.y, 4));
    // The object always takes the new position; only the plane depends on the distance. When it
    // moves it lies 0.02 above the new height, so 1.06 gives 1.08.
    EXPECT_FLOAT_EQ(Value("_ShadowPlanePosY", 1), c.moves ? c.y + 0.02f : -9.0f) << c.y;
  }
}

TEST_F(PlayerComponentTest, ShadowSettersNeedAShadowSlot) {
  mono_ = Added();
  InitAll(*mono_);
  player()->SetShadowPlanePosY(2.0f);
  player()->SetModelFade(0.5f);
  // Without the slot the shadow values are not even written to the player's block.
  EXPECT_FALSE(player()->mpb.Properties().Has(platform::PropertyToID("_ShadowPlanePosY")));
  EXPECT_FALSE(player()->mpb.Properties().Has(platform::PropertyToID("_ShadowColorAlpha")));
  // The fade still does its other half: the model's transparency is set as usual.
  EXPECT_EQ(Value("_Transparency"), 0.5f);
}

TEST_F(PlayerComponentTest, TimeSettersOfThePlayingClip) {
  mono_ = Added();
  InitAll(*mono_);
  GpuSkinPlayer& p = *player();
  p.Play("C", true);
  p.SetNormalTime(0.5f);
  EXPECT_FLOAT_EQ(p.time, 1.0f);  // (3 - 1) x 0.5
  // The f suffix selects the form that takes an offset; true and false go to the one that takes a
  // switch.
  p.SetTimeDiff(0.25f);
  EXPECT_EQ(p.GetTimeDiff(), 0.25f);
  p.SetTimeDiff(false);
  EXPECT_EQ(p.GetTimeDiff(), 0.0f);
  p.SetTimeDiff(true);
  // With true the player chooses the offset itself, so only its range can be checked: from 0 to
  // the clip's 3 s.
  EXPECT_GE(p.GetTimeDiff(), 0.0f);
  EXPECT_LE(p.GetTimeDiff(), 3.0f);
  p.SetNormalDiff(0.0f);
  EXPECT_EQ(p.GetTimeDiff(), 0.0f);

  // Made directly from the shared resource and never told to play. The three setters work from the
  // playing clip, so here they must leave both times at 0.
  GpuSkinPlayer idle(platform::GameObject::Create("idle"), p.res);  // no playing clip
  idle.SetNormalTime(0.5f);
  idle.SetTimeDiff(true);
  idle.SetNormalDiff(1.0f);
  EXPECT_EQ(idle.time, 0.0f);
  EXPECT_EQ(idle.GetTimeDiff(), 0.0f);
}

}  // namespace
}  // namespace zt::gpuskinning
