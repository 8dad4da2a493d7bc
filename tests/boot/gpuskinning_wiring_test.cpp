// What the boot wires for GPU skinning: template builders for the component and its joints, the
// script classes in the game's environment, and a script that adds the component to an object,
// hands it the assets of a packaged bundle from the resource manager and sees it play with the
// engine's frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "boot_fixture.hpp"
#include "gpuskinning/gpu_skin_animation_codec.hpp"
#include "gpuskinning/skin_fixture.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/material.hpp"
#include "platform/scene/component_builders.hpp"
#include "resources/res_mgr.hpp"

namespace zt::boot {
namespace {

resources::SourceAsset Content(std::string path, std::shared_ptr<const platform::Asset> asset) {
  return {std::move(path), std::move(asset), {}, {}};
}

using GpuSkinningWiringTest = BootTest;

TEST_F(GpuSkinningWiringTest, TemplatesBuildThePlayerAndItsJointsAndScriptsSeeEveryClass) {
  for (const char* type : {"GpuSkinPlayerMono", "GpuSkinPlayerJoint"})
    EXPECT_NE(platform::ComponentBuilders::Shared().Find(type), nullptr) << type;
  for (const std::string name :
       {"Zentharo.GpuSkinPlayer", "Zentharo.GpuSkinPlayerMono", "Zentharo.GpuSkinPlayerJoint",
        "Zentharo.GpuSkinWrapMode", "Zentharo.GPUSKinningCullingMode", "Engine.MeshRenderer",
        "Engine.MaterialPropertyBlock"})
    EXPECT_TRUE(EvalLua<bool>("return type(" + name + ") == 'table'")) << name;
}

TEST_F(GpuSkinningWiringTest, AScriptPlaysAnAnimationOfAPackagedBundleOnAComponentItAdds) {
  auto anim = gpuskinning::testing::Animation("walker", 4, 16, 8);
  anim->clips[0].wrapMode = static_cast<int>(gpuskinning::GpuSkinWrapMode::Loop);
  anim->clips[0].events = {{3, 9, "step"}};
  for (int b : {1, 2}) {
    auto& bone = anim->bones[static_cast<std::size_t>(b)];
    bone.isExposed = true;
    bone.name = "bone" + std::to_string(b);
    bone.guid = bone.name + "-guid";
  }
  WriteContent({
      Content("units/walker/walker.asset",
              std::make_shared<platform::TuningData>("walker", gpuskinning::EncodeGpuSkinAnimation(*anim))),
      Content("units/walker/base.mesh", std::make_shared<platform::Mesh>("base")),
      Content("units/walker/skin.mat", std::make_shared<platform::Material>("skin")),
      Content("units/walker/matrices.bytes", gpuskinning::testing::RawData(*anim)),
  });
  PrepareResources();
  RunLua(R"(
    local res = Zentharo.ResMgr.Instance
    anim = res:GetTuningData("units/walker/walker.asset")
    unit = Engine.GameObject.New("Unit"):AddComponent("GpuSkinPlayerMono")
    unit:Init()
    waiting = unit.Player == nil
    local raw = res:LoadBytesFromBundle("units/walker/matrices.bytes")
    unit:Init(anim, res:GetMesh("units/walker/base.mesh"), res:GetMaterial("units/walker/skin.mat"), raw)
    player = unit.Player
    player:Play("A", true)
    player:AddAnimEvent(function(p, id, name) heard = {p == player, id, name} end)
  )");
  EXPECT_TRUE(EvalLua<bool>("return waiting"));
  EXPECT_TRUE(EvalLua<bool>("return unit.anim == anim"));
  EXPECT_EQ(EvalLua<std::string>("return player.PlayingClipName"), "A");
  EXPECT_EQ(EvalLua<int>("return #player.Joints"), 2);
  EXPECT_EQ(EvalLua<std::string>("return player.Joints[2].BoneGUID"), "bone2-guid");
  Step(2, 0.1);  // the engine's frames advance the component; the second shows frame 3
  EXPECT_NEAR(EvalLua<float>("return player.time"), 0.2f, 1e-6f);
  EXPECT_TRUE(EvalLua<bool>("return heard[1]"));
  EXPECT_EQ(EvalLua<int>("return heard[2]"), 9);
  EXPECT_EQ(EvalLua<std::string>("return heard[3]"), "step");
}

}  // namespace
}  // namespace zt::boot
