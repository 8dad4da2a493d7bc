// GPU skinning from scripts: a script hands the component its assets, plays clips by name and id,
// receives events with (player, id, name), sets offsets by type, and an event function of a
// closed state calls nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "animation_bundles.hpp"
#include "gpuskinning/component_builders.hpp"
#include "gpuskinning/gpu_skin_player_mono.hpp"
#include "gpuskinning/lua_bindings.hpp"
#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/assets/shader_properties.hpp"
#include "platform/scene/component_builders.hpp"
#include "skin_fixture.hpp"
#include "support/engine_fixture.hpp"
#include "util/scene_bindings.hpp"

namespace zt::gpuskinning {
namespace {

// Asset is bound first because the four asset classes after it name it as their base, and the
// skinning bindings come last. Each Lua state needs its own run of this.
void RegisterAll(lua_State* L) {
  lua::RegisterEngineBindings(L);
  lua::ClassBinder<platform::Asset>(L, "Engine", "Asset").Property("name", [](const platform::Asset& a) {
    return a.Name();
  });
  lua::ClassBinder<platform::TuningData>(L, "Engine", "TuningData").Base<platform::Asset>();
  lua::ClassBinder<platform::Mesh>(L, "Engine", "Mesh").Base<platform::Asset>();
  lua::ClassBinder<platform::Material>(L, "Engine", "Material").Base<platform::Asset>();
  lua::ClassBinder<platform::TextAsset>(L, "Engine", "TextAsset").Base<platform::Asset>();
  RegisterGpuSkinningBindings(L);
}

template <class T>
void SetGlobal(lua_State* L, const char* name, const T& value) {
  // Push leaves one value on the stack and lua_setglobal takes it off, so the stack ends as it
  // began. T selects the conversion, so assets and handles go through their own.
  lua::Stack<T>::Push(L, value);
  lua_setglobal(L, name);
}

// Gives each test a script state with the globals mono, anim, mesh, mtrl and raw. The component
// starts without assets and so without a player; the script's Init builds it, and the C++ side
// then checks the same component through mono_.
class GpuSkinningBindingTest : public zt::testing::EngineTest {
 protected:
  GpuSkinningBindingTest() {
    ResetGpuSkinning();
    auto anim = testing::Animation("walker");
    // Clip "A" loops and carries one event at frame 3 with id 9, which the event tests wait for.
    anim->clips[0].wrapMode = static_cast<int>(GpuSkinWrapMode::Loop);
    anim->clips[0].events = {{3, 9, "step"}};
    anim_ = bundles_.Write(*anim);
    raw_ = testing::RawData(*anim);
    mono_ = platform::GameObject::Create("Unit")->AddComponent<GpuSkinPlayerMono>();
    Prepare(state_);
  }
  ~GpuSkinningBindingTest() override {
    // One test adds builders to the shared registry, which would otherwise keep them for later
    // tests.
    platform::ComponentBuilders::Shared().Clear();
    ResetGpuSkinning();
  }

  // Separate from the constructor so that a test can equip a second state with the same component
  // and assets.
  void Prepare(lua_State* L) {
    RegisterAll(L);
    SetGlobal(L, "mono", mono_);
    SetGlobal(L, "anim", anim_);
    SetGlobal(L, "mesh", mesh_);
    SetGlobal(L, "mtrl", mtrl_);
    SetGlobal(L, "raw", raw_);
  }
  void Run(const std::string& code) { lua::Run<void>(state_, code, "=test"); }
  template <class R>
  R Eval(const std::string& code) {
    // The prefix turns an expression into a chunk that returns it, so code must be an expression
    // and not a statement.
    return lua::Run<R>(state_, "return " + code, "=eval");
  }

  lua::StateOwner state_;
  testing::AnimationBundles bundles_{temp().Path() / "bundles"};
  std::shared_ptr<platform::TuningData> anim_;
  std::shared_ptr<platform::TextAsset> raw_;
  std::shared_ptr<platform::Mesh> mesh_ = std::make_shared<platform::Mesh>("base");
  std::shared_ptr<platform::Material> mtrl_ = std::make_shared<platform::Material>("skin");
  platform::Handle<GpuSkinPlayerMono> mono_;
};

TEST_F(GpuSkinningBindingTest, AScriptInitsPlaysByNameAndHearsEvents) {
  Run(R"(
    assert(mono.Player == nil)
    mono:Init(anim, mesh, mtrl, raw)
    player = mono.Player
    player:Play("A", true)
    player:AddAnimEvent(function(p, id, name) heard = {p == player, id, name} end)
  )");
  ASSERT_TRUE(mono_->GetPlayer());
  EXPECT_EQ(mono_->anim->guid, "walker");
  EXPECT_EQ(Eval<std::string>("mono.Player.PlayingClipName"), "A");
  // Events are looked up at the current time before the clip advances. The three steps see 0, 0.05
  // and 0.1 s, and 0.1 s is frame 3 at 30 frames a second, so two steps would hear nothing.
  for (int i = 0; i < 3; ++i) Step(1, 0.05);
  EXPECT_TRUE(Eval<bool>("heard[1]"));
  EXPECT_EQ(Eval<int>("heard[2]"), 9);
  EXPECT_EQ(Eval<std::string>("heard[3]"), "step");
  // Reading the asset back gives a value that compares equal to the one the script passed in.
  EXPECT_TRUE(Eval<bool>("mono.anim == anim"));
}

TEST_F(GpuSkinningBindingTest, AScriptAddsTheComponentThenInitsAndPlaysIt) {
  // The script asks for the component by its type name, so the builders go into the shared
  // registry and AddComponent is registered for this state before the script runs.
  AddGpuSkinningComponentBuilders(platform::ComponentBuilders::Shared());
  util::RegisterGameObjectComponents(state_);
  Run(R"(
    added = Engine.GameObject.New("Archer"):AddComponent("GpuSkinPlayerMono")
    assert(added.Player == nil)
    added:Init(anim, mesh, mtrl, raw)
    player = added.Player
    player:Play("A", true)
    player:AddAnimEvent(function(p, id, name) heard = {p == player, id, name} end)
  )");
  EXPECT_EQ(Eval<std::string>("player.PlayingClipName"), "A");
  for (int i = 0; i < 3; ++i) Step(1, 0.05);  // the component's own frame step reaches frame 3
  EXPECT_TRUE(Eval<bool>("heard[1]"));
  EXPECT_EQ(Eval<int>("heard[2]"), 9);
  EXPECT_EQ(Eval<std::string>("heard[3]"), "step");
}

// The first Update finds frame 0 and moves the time to 0.1. The second finds the event at frame 3,
// and its error leaves the player before the time is advanced again.
TEST_F(GpuSkinningBindingTest, AnEventErrorEndsThatUpdateBeforeTheClipAdvances) {
  Run(R"(
    mono:Init(anim, mesh, mtrl, raw)
    player = mono.Player
    player:Play("A", true)
    player:AddAnimEvent(function() error("boom") end)
    player:Update(0.1)
    ok, err = pcall(function() player:Update(0.1) end)
  )");
  EXPECT_FALSE(Eval<bool>("ok"));
  // The script's own message has to survive the trip through the C++ update and back to pcall.
  EXPECT_NE(Eval<std::string>("tostring(err)").find("boom"), std::string::npos);
  EXPECT_FLOAT_EQ(mono_->GetPlayer()->time, 0.1f);
}

TEST_F(GpuSkinningBindingTest, ClipsByIdOffsetsByTypeAndTheEnumerations) {
  Run(R"(
    mono:Init(anim, mesh, mtrl, raw)
    player = mono.Player
    player:Play(1, true)
    player:SetTimeDiff(0.25)
  )");
  // Clip ids count from 0 even in Lua, so Play(1) starts the second clip.
  EXPECT_EQ(Eval<std::string>("player.PlayingClipName"), "B");
  EXPECT_EQ(mono_->GetPlayer()->GetTimeDiff(), 0.25f);
  // The argument's type picks the meaning: a number is the offset itself, while false clears it.
  Run("player:SetTimeDiff(false)");
  EXPECT_EQ(mono_->GetPlayer()->GetTimeDiff(), 0.0f);
  Run("player:CrossFade('A', 0.3)");
  EXPECT_EQ(mono_->GetPlayer()->crossFadeTime, 0.3f);
  // Lua would turn some strings into numbers, but an argument of neither accepted kind must raise
  // an error and not fall into one of the forms.
  EXPECT_THROW(Run("player:SetTimeDiff('soon')"), lua::LuaError);
  EXPECT_THROW(Run("player:Play({})"), lua::LuaError);
  EXPECT_EQ(Eval<int>("Zentharo.GpuSkinWrapMode.Loop"), 1);
  EXPECT_EQ(Eval<int>("Zentharo.GPUSKinningCullingMode.CullCompletely"), 2);
  // Read from the class table, without an instance.
  EXPECT_EQ(Eval<int>("Zentharo.GpuSkinPlayerMono.Version"), 2);
  Run("player:SetColorAndStrength(Engine.Color.New(1, 0, 0, 1), 0.5)");
  EXPECT_EQ(Eval<float>("player.NormalizedTime"), mono_->GetPlayer()->NormalizedTime());
}

TEST_F(GpuSkinningBindingTest, NamesAndJointsComeAsListsPositionsAsVectorsAJointsTransformAsItsObject) {
  auto anim = testing::Animation("archer");
  // Only exposed bones get a joint, so marking one bone gives a list of one.
  anim->bones[1].isExposed = true;
  anim->bones[1].name = "hand";
  anim->bones[1].guid = "hand-guid";
  // Replaces the script's global before Init, so the component never sees the fixture's "walker".
  SetGlobal(state_, "anim", bundles_.Write(*anim));
  Run(R"(
    mono:Init(anim, mesh, mtrl, raw)
    player = mono.Player
    names = player:GetAnimationNames()
    joint = player.Joints[1]
    player:SetLocalPosWithShadow(1, 2, 3)
  )");
  EXPECT_EQ(Eval<int>("#names"), 2);
  EXPECT_EQ(Eval<std::string>("names[1] .. names[2]"), "AB");
  EXPECT_EQ(Eval<int>("#player.Joints"), 1);
  // Two countings meet here: Joints[1] is the first entry of a Lua list, while BoneIndex 1 is the
  // second bone, counted from 0.
  EXPECT_EQ(Eval<int>("joint.BoneIndex"), 1);
  EXPECT_EQ(Eval<std::string>("joint.BoneGUID"), "hand-guid");
  EXPECT_EQ(Eval<std::string>("joint.Transform.name"), "hand");
  // The three numbers passed to SetLocalPosWithShadow come back as a vector with named parts.
  EXPECT_EQ(Eval<float>("player.LocalPosition.y"), 2.0f);
  EXPECT_EQ(Eval<float>("player.Position.z"), 3.0f);
}

// The shadow material has to be in place before Init, since the slots are set up when the player
// is built.
TEST_F(GpuSkinningBindingTest, AShadowMaterialSetBeforeInitGivesTheShadowSlotAndVersionIsWritable) {
  SetGlobal(state_, "shadow", std::make_shared<platform::Material>("shadow"));
  Run(R"(
    mono.shadowMtrl = shadow
    mono:Init(anim, mesh, mtrl, raw)
    Zentharo.GpuSkinPlayerMono.Version = 3
  )");
  ASSERT_TRUE(mono_->GetPlayer());
  EXPECT_TRUE(mono_->GetPlayer()->HasShadowSlot());
  // Lua's entry 2 is slot 1 on the C++ side. The slot holds a material with a name of its own,
  // while mono.shadowMtrl remains the one assigned.
  EXPECT_EQ(Eval<std::string>("mono.Player.mr.sharedMaterials[2].name"), "ROOTOFF_BLENDOFF_Shadow");
  EXPECT_TRUE(Eval<bool>("mono.shadowMtrl == shadow"));
  // The script's assignment reaches the C++ static itself, not a copy in the class table.
  EXPECT_EQ(GpuSkinPlayerMono::Version, 3);
}

TEST_F(GpuSkinningBindingTest, AfterTheStateClosesTheEventCallsNothing) {
  {
    // A second state works on the fixture's component, which outlives it. The player therefore
    // still holds an event function whose state is gone.
    lua::StateOwner old;
    Prepare(old);
    lua::Run<void>(old, R"(
      mono:Init(anim, mesh, mtrl, raw)
      mono.Player:Play("A", true)
      mono.Player:AddAnimEvent(function() heard = true end)
    )");
    old.Close();
  }
  // The steps see 0, 0.05, 0.1 and 0.15 s and so pass the event at frame 3, where the closed
  // state's function would have been called.
  EXPECT_NO_THROW(Step(4, 0.05));
  // The missing listener does not stop the clip.
  EXPECT_TRUE(mono_->GetPlayer()->IsPlaying());
}

TEST_F(GpuSkinningBindingTest, ThePlayersRendererAndBlockByPropertyNameOrId) {
  Run(R"(
    mono:Init(anim, mesh, mtrl, raw)
    local player = mono.Player
    block = player.mpb
    block:SetFloat("_Transparency", 0.5)
    block:SetColor(Engine.MaterialPropertyBlock.PropertyToID("_TintColor"), Engine.Color.New(1, 0, 0, 1))
    player.mr:SetPropertyBlock(block, 0)
    slotName = player.mr.sharedMaterial.name
  )");
  // The values are read from the renderer's slot 0 and not from the script's block, which shows
  // that SetPropertyBlock delivered them. One was set by name and the other by id, and both are
  // found under the same ids.
  const auto& slot = mono_->GetPlayer()->mr->GetPropertyBlock(0);
  EXPECT_EQ(slot.GetFloat(platform::PropertyToID("_Transparency")), 0.5f);
  EXPECT_EQ(slot.GetVector(platform::PropertyToID("_TintColor")), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(Eval<std::string>("slotName"), "ROOTOFF_BLENDOFF");
  mono_->DeletePlayer();  // the block keeps its player alive for the script
  EXPECT_EQ(Eval<float>("block:GetFloat('_Transparency')"), 0.5f);
  // The component gives up its player at once, even though the script's block still holds on to
  // it.
  EXPECT_TRUE(Eval<bool>("mono.Player == nil"));
}

TEST_F(GpuSkinningBindingTest, InitAloneWaitsForAssets) {
  Run("mono:Init()");
  EXPECT_FALSE(mono_->GetPlayer());
  Run("mono.mesh = mesh");
  // Init takes either no arguments or all four assets. One, three and five arguments are refused.
  for (const char* partial :
       {"mono:Init(anim)", "mono:Init(anim, mesh, mtrl)", "mono:Init(anim, mesh, mtrl, raw, 1)"})
    EXPECT_THROW(Run(partial), lua::LuaError) << partial;
  // The mesh set by the script is still there and anim is still empty, so arguments are checked
  // before any of them is stored.
  EXPECT_EQ(mono_->mesh, mesh_);  // a refused call changes nothing
  EXPECT_FALSE(mono_->anim);
  // A TuningData like the animation, but its document has another type, so the class alone would
  // let it pass.
  SetGlobal(state_, "camera",
            std::make_shared<platform::TuningData>("camera", R"({"type": "CameraSetting"})"));
  EXPECT_THROW(Run("mono.anim = camera"), lua::LuaError);  // not an animation document
  EXPECT_THROW(Run("mono:Init(camera, mesh, mtrl, raw)"), lua::LuaError);
  EXPECT_FALSE(mono_->anim);
  EXPECT_FALSE(mono_->GetPlayer());
  // Setting the four fields and calling Init without arguments is equal to passing them all.
  Run("mono.anim = anim; mono.mesh = mesh; mono.mtrl = mtrl; mono.textureRawData = raw; mono:Init()");
  EXPECT_TRUE(mono_->GetPlayer());
}

}  // namespace
}  // namespace zt::gpuskinning
