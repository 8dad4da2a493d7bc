// What the boot wires for GPU skinning: template builders for the component and its joints, the
// script classes in the game's environment, and a script that adds the component to an object,
// hands it its assets and sees it play with the engine's frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot_fixture.hpp"
#include "gpuskinning/gpu_skin_animation_codec.hpp"
#include "gpuskinning/skin_fixture.hpp"
#include "lua/kit.hpp"
#include "lua/lua_module.hpp"
#include "platform/scene/component_builders.hpp"

namespace zt::boot {
namespace {

class GpuSkinningWiringTest : public BootTest {
 protected:
  template <class T>
  void SetGlobal(const char* name, const T& value) {
    lua_State* L = lua::LuaModule::Instance().L();
    lua::Stack<T>::Push(L, value);
    lua_setglobal(L, name);
  }
};

TEST_F(GpuSkinningWiringTest, TemplatesBuildThePlayerAndItsJointsAndScriptsSeeEveryClass) {
  for (const char* type : {"GpuSkinPlayerMono", "GpuSkinPlayerJoint"})
    EXPECT_NE(platform::ComponentBuilders::Shared().Find(type), nullptr) << type;
  for (const std::string name :
       {"Zentharo.GpuSkinPlayer", "Zentharo.GpuSkinPlayerMono", "Zentharo.GpuSkinPlayerJoint",
        "Zentharo.GpuSkinWrapMode", "Zentharo.GPUSKinningCullingMode", "Engine.MeshRenderer",
        "Engine.MaterialPropertyBlock"})
    EXPECT_TRUE(EvalLua<bool>("return type(" + name + ") == 'table'")) << name;
}

TEST_F(GpuSkinningWiringTest, AScriptAddsThePlayerHandsItsAssetsAndTheEngineAdvancesIt) {
  auto anim = gpuskinning::testing::Animation("walker");
  anim->clips[0].wrapMode = static_cast<int>(gpuskinning::GpuSkinWrapMode::Loop);
  SetGlobal("anim",
            std::make_shared<platform::TuningData>("walker", gpuskinning::EncodeGpuSkinAnimation(*anim)));
  SetGlobal("mesh", std::make_shared<platform::Mesh>("base"));
  SetGlobal("mtrl", std::make_shared<platform::Material>("skin"));
  SetGlobal("raw", gpuskinning::testing::RawData(*anim));
  RunLua(R"(
    unit = Engine.GameObject.New("Unit"):AddComponent("GpuSkinPlayerMono")
    unit:Init()
    waiting = unit.Player == nil
    unit:Init(anim, mesh, mtrl, raw)
  )");
  EXPECT_TRUE(EvalLua<bool>("return waiting"));
  EXPECT_EQ(EvalLua<std::string>("return unit.Player.PlayingClipName"), "A");
  RunLua("unit.Player:Play('A', true)");
  Step(2, 0.1);
  EXPECT_NEAR(EvalLua<float>("return unit.Player.time"), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace zt::boot
