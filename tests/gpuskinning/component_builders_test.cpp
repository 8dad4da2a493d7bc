// Templates carry the player component and its joints with their editor-set fields, set before
// the component wakes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "animation_bundles.hpp"
#include "gpuskinning/component_builders.hpp"
#include "gpuskinning/gpu_skin_player_joint.hpp"
#include "gpuskinning/gpu_skin_player_mono.hpp"
#include "skin_fixture.hpp"
#include "support/engine_fixture.hpp"

namespace zt::gpuskinning {
namespace {

// Build runs the same path for each test: JSON fields go through a reader that resolves asset
// references in assets_, the registered builder turns them into a component, and a new object
// receives it.
class SkinBuildersTest : public zt::testing::EngineTest {
 protected:
  SkinBuildersTest() {
    // Paired with the reset in the destructor, since the component's player manager is static and
    // outlives a single test.
    ResetGpuSkinning();
    AddGpuSkinningComponentBuilders(builders_);
    auto anim = testing::Animation("walker");
    // Keys are the reference strings the JSON fields use. The animation is stored as the asset its
    // bundle yields, and the raw data is made from the same animation so that the two fit.
    assets_ = {{"anims/walker", bundles_.Write(*anim)},
               {"meshes/base", std::make_shared<platform::Mesh>("base")},
               {"mats/skin", std::make_shared<platform::Material>("skin")},
               {"raw/walker", testing::RawData(*anim)}};
  }
  ~SkinBuildersTest() override { ResetGpuSkinning(); }

  platform::Handle<platform::Component> Build(const std::string& type, const nlohmann::json& fields) {
    // The requested asset type is ignored here, so an asset of the wrong sort is still handed over
    // and its refusal is left to the code that reads the field. An unknown reference gives null.
    const platform::ComponentFields read(fields, [this](std::string_view reference, platform::AssetType) {
      // The map compares std::string keys, so the view has to be copied into a string for the
      // lookup.
      auto it = assets_.find(std::string(reference));
      return it == assets_.end() ? nullptr : it->second;
    });
    // The result of Find is dereferenced unchecked, so the type must be one that the constructor
    // registered.
    return platform::GameObject::Create("unit")->AddComponent((*builders_.Find(type))(read));
  }

  platform::ComponentBuilders builders_;
  // Initialised before the constructor body runs, which already writes a bundle through it.
  testing::AnimationBundles bundles_{temp().Path() / "bundles"};
  std::map<std::string, platform::AssetPtr> assets_;
};

TEST_F(SkinBuildersTest, APlayerFromATemplateWakesWithItsAssetsAndPlays) {
  // The clip index, both switches and the culling mode all differ from the defaults in the next
  // test, so a field that was not read would show. Index 1 selects clip "B", and culling mode 1 is
  // CullUpdateTransforms.
  auto component = Build("GpuSkinPlayerMono", {{"anim", "anims/walker"},
                                               {"mesh", "meshes/base"},
                                               {"mtrl", "mats/skin"},
                                               {"textureRawData", "raw/walker"},
                                               {"defaultPlayingClipIndex", 1},
                                               {"rootMotionEnabled", true},
                                               {"lodEnabled", false},
                                               {"cullingMode", 1},
                                               {"animPath", "Assets/walker.asset"}});
  auto mono = platform::HandleCast<GpuSkinPlayerMono>(component);
  ASSERT_TRUE(mono);
  ASSERT_TRUE(mono->GetPlayer());
  EXPECT_EQ(mono->GetPlayer()->PlayingClipName(), "B");
  EXPECT_TRUE(mono->GetPlayer()->RootMotionEnabled());
  EXPECT_FALSE(mono->GetPlayer()->LODEnabled());
  EXPECT_EQ(mono->GetPlayer()->CullingMode(), GPUSKinningCullingMode::CullUpdateTransforms);
  EXPECT_EQ(mono->animPath, "Assets/walker.asset");
}

// Only the four assets are given, which is enough to build a player; the values below come from
// the component itself.
TEST_F(SkinBuildersTest, UnsetSwitchesTakeTheComponentsDefaults) {
  auto mono =
      platform::HandleCast<GpuSkinPlayerMono>(Build("GpuSkinPlayerMono", {{"anim", "anims/walker"},
                                                                          {"mesh", "meshes/base"},
                                                                          {"mtrl", "mats/skin"},
                                                                          {"textureRawData", "raw/walker"}}));
  ASSERT_TRUE(mono);
  ASSERT_TRUE(mono->GetPlayer());
  EXPECT_EQ(mono->GetPlayer()->PlayingClipName(), "A");
  EXPECT_FALSE(mono->GetPlayer()->RootMotionEnabled());
  EXPECT_TRUE(mono->GetPlayer()->LODEnabled());
  EXPECT_EQ(mono->GetPlayer()->CullingMode(), GPUSKinningCullingMode::AlwaysAnimate);
  EXPECT_EQ(mono->shadowMtrl, nullptr);
  // Without a shadow material the player is built with no shadow slot.
  EXPECT_FALSE(mono->GetPlayer()->HasShadowSlot());
}

TEST_F(SkinBuildersTest, FieldsOfTheWrongKindOrRangeAreRefused) {
  // The culling modes end at 2, so 3 is the first value out of range.
  EXPECT_THROW(Build("GpuSkinPlayerMono", {{"cullingMode", 3}}), platform::FieldKindError);
  // A string is not converted to a switch, whatever it says.
  EXPECT_THROW(Build("GpuSkinPlayerMono", {{"lodEnabled", "yes"}}), platform::FieldKindError);
  // The same asset class as a real animation, so only the "type" inside the document tells them
  // apart.
  assets_["anims/camera"] = std::make_shared<platform::TuningData>("camera", R"({"type": "CameraSetting"})");
  try {
    Build("GpuSkinPlayerMono", {{"anim", "anims/camera"}});
    ADD_FAILURE() << "a document of another type was taken as the animation";
  } catch (const platform::FieldKindError& e) {
    // The error carries the field's name, which leads from a bad template to the entry at fault.
    EXPECT_EQ(e.Field(), "anim");
    EXPECT_NE(std::string(e.what()).find("\"type\" is not"), std::string::npos) << e.what();
  }
  // A joint needs no assets: its index and GUID can be read as soon as it is built.
  auto joint = platform::HandleCast<GpuSkinPlayerJoint>(
      Build("GpuSkinPlayerJoint", {{"boneIndex", 3}, {"boneGUID", "hand"}}));
  ASSERT_TRUE(joint);
  EXPECT_EQ(joint->BoneIndex(), 3);
  EXPECT_EQ(joint->BoneGUID(), "hand");
}

}  // namespace
}  // namespace zt::gpuskinning
