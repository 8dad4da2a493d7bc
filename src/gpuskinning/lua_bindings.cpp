// Lua sees the player as a shared object (scripts may keep it), the component and joints as
// engine objects. Play and CrossFade take a clip name or an integer id, SetTimeDiff a boolean
// (random offset or none) or a number (the offset): one function each, branching on the Lua type.
// Colours are Engine.Color values, positions Engine.Vector3. The player's renderer and block come
// as Engine.MeshRenderer and Engine.MaterialPropertyBlock (properties by name or id). The component's anim is
// its data asset (Engine.TuningData), decoded once per asset. An event function is called with (player,
// eventId, eventName); once its Lua state has closed it calls nothing.
#include "gpuskinning/lua_bindings.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "gpuskinning/gpu_skin_player.hpp"
#include "gpuskinning/gpu_skin_player_joint.hpp"
#include "gpuskinning/gpu_skin_player_mono.hpp"
#include "lua/kit.hpp"
#include "lua/value_types.hpp"
#include "platform/assets/shader_properties.hpp"
#include "platform/render/material_property_block.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/color.hpp"

namespace zt::gpuskinning {
namespace {

using lua::ClassBinder;
using Player = GpuSkinPlayer;

glm::vec4 Rgba(const platform::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// A clip by name (a string) or by id (an integer).
template <class ByName, class ById>
void ByNameOrId(const char* function, const lua::Ref& clip, ByName byName, ById byId) {
  // The Lua type decides, not whether the value would convert: "3" is taken as a clip name and 3
  // as an id. Anything else, nil included, falls through to the error, so neither callback runs.
  if (clip.Type() == LUA_TSTRING) return byName(clip.As<std::string>());
  if (clip.Type() == LUA_TNUMBER) return byId(clip.As<int>());
  throw std::invalid_argument(std::string("bad argument #1 to '") + function +
                              "' (string or integer expected)");
}

// The matrix data as a raw binary asset, or as the bytes LoadBytesFromBundle gives a script (the
// resource manager hands scripts no binary asset object).
std::shared_ptr<platform::TextAsset> MatrixData(const lua::Ref& raw) {
  // Nil is a valid argument here and becomes a null pointer, so it has to be caught before the
  // conversion at the end.
  if (raw.IsNil()) return nullptr;
  // A Lua string can hold arbitrary bytes, so it can carry the matrix data as it is. Each call
  // wraps it in a new asset owned by the returned pointer alone.
  if (raw.Type() == LUA_TSTRING)
    return std::make_shared<platform::TextAsset>("textureRawData", raw.As<std::string>());
  return raw.As<std::shared_ptr<platform::TextAsset>>();
}

using Block = platform::MaterialPropertyBlock;

// A property by name (a string) or by id (an integer from PropertyToID).
int PropertyIdOf(const char* function, const lua::Ref& property) {
  // A name is looked up again on every call; a script that sets the same property often can fetch
  // the id once with PropertyToID and pass that instead.
  if (property.Type() == LUA_TSTRING) return platform::PropertyToID(property.As<std::string>());
  if (property.Type() == LUA_TNUMBER) return property.As<int>();
  throw std::invalid_argument(std::string("bad argument #1 to '") + function +
                              "' (string or integer expected)");
}

// The inverse of Rgba, with the channels in the same order, so that a colour written by SetColor
// comes back from GetColor unswapped.
platform::Color ColorOf(glm::vec4 v) {
  return {v.x, v.y, v.z, v.w};
}

// The renderer and its block as the player uses them: one block, copied into a slot when applied.
void RegisterRenderTypes(lua_State* L) {
  // Scripts can construct blocks of their own as well as use the player's. Changing a block,
  // whichever it is, does not reach a renderer until SetPropertyBlock is called with it.
  ClassBinder<Block>(L, "Engine", "MaterialPropertyBlock")
      .Constructor<>()
      .Static("PropertyToID", [](const std::string& name) { return platform::PropertyToID(name); })
      .Method("SetFloat", [](Block& b, lua::Ref p,
                             float v) { b.SetFloat(PropertyIdOf("MaterialPropertyBlock.SetFloat", p), v); })
      .Method("SetColor",
              [](Block& b, lua::Ref p, const platform::Color& c) {
                // Colours are stored as vectors, the same kind of entry the player's colour
                // setters write. GetColor on the player's block therefore reads back what
                // SetStateColorAndStrength put there, and must keep using GetVector.
                b.SetVector(PropertyIdOf("MaterialPropertyBlock.SetColor", p), Rgba(c));
              })
      .Method("GetFloat",
              [](const Block& b, lua::Ref p) {
                return b.GetFloat(PropertyIdOf("MaterialPropertyBlock.GetFloat", p));
              })
      .Method("GetColor",
              [](const Block& b, lua::Ref p) {
                return ColorOf(b.GetVector(PropertyIdOf("MaterialPropertyBlock.GetColor", p)));
              })
      .Property("isEmpty", &Block::IsEmpty)
      .Method("Clear", &Block::Clear);
  using platform::MeshRenderer;
  ClassBinder<MeshRenderer>(L, "Engine", "MeshRenderer")
      .Base<platform::Component>()
      .DynamicHandleBase<platform::Handle<platform::Component>>()
      .Property("sharedMaterial", &MeshRenderer::SharedMaterial, &MeshRenderer::SetSharedMaterial)
      .Property("sharedMaterials", [](const MeshRenderer& r) { return r.SharedMaterials(); })
      .Method("SetPropertyBlock",
              [](MeshRenderer& r, const Block& block, std::optional<int> slot) {
                // Without a slot the overload that takes none is called, which is not the same as
                // passing 0. A given slot is handed on unchanged, so slots count from 0 and not
                // from 1 as Lua tables do; the player's own setters use 0 for its look and 1 for
                // its shadow.
                if (slot)
                  r.SetPropertyBlock(block, *slot);
                else
                  r.SetPropertyBlock(block);
              })
      .Method("GetPropertyBlock", [](const MeshRenderer& r, std::optional<int> slot) {
        // The script gets a new block holding a copy. Edits to it must be applied with
        // SetPropertyBlock to have an effect, and they leave the player's own block, which the mpb
        // property exposes directly, as it was.
        return std::make_shared<Block>(slot ? r.GetPropertyBlock(*slot) : r.GetPropertyBlock());
      });
}

void RegisterEnums(lua_State* L) {
  lua::EnumBinder(L, "Zentharo", "GpuSkinWrapMode")
      .Value("Once", GpuSkinWrapMode::Once)
      .Value("Loop", GpuSkinWrapMode::Loop);
  // Scripts reach the enum by exactly this spelling, so the string must stay as it is even if the
  // C++ type is renamed.
  lua::EnumBinder(L, "Zentharo", "GPUSKinningCullingMode")
      .Value("AlwaysAnimate", GPUSKinningCullingMode::AlwaysAnimate)
      .Value("CullUpdateTransforms", GPUSKinningCullingMode::CullUpdateTransforms)
      .Value("CullCompletely", GPUSKinningCullingMode::CullCompletely);
}

// Transform hands out the owner's handle and not a raw pointer, so the script's value does not own
// the object.
void RegisterJoint(lua_State* L) {
  ClassBinder<GpuSkinPlayerJoint>(L, "Zentharo", "GpuSkinPlayerJoint")
      .Base<platform::Component>()
      .DynamicHandleBase<platform::Handle<platform::Component>>()
      .Property("BoneIndex", &GpuSkinPlayerJoint::BoneIndex)
      .Property("BoneGUID", &GpuSkinPlayerJoint::BoneGUID)
      .Property("Transform", [](const GpuSkinPlayerJoint& j) { return j.OwnerHandle(); })
      .Method("Init", &GpuSkinPlayerJoint::Init);
}

// No constructor is bound, so a script cannot make a player itself; it gets one from the
// component's Player property or as the first argument of an event function. Members bound through
// lambdas need something the plain pointer cannot give: a choice by Lua type, an optional
// argument, a colour conversion or a shared pointer.
void RegisterPlayer(lua_State* L) {
  ClassBinder<Player>(L, "Zentharo", "GpuSkinPlayer")
      .Method("Play",
              [](Player& p, lua::Ref clip, std::optional<bool> restart) {
                // An omitted restart means false. The two lambdas exist to select the Play
                // overload, since a member pointer could name only one of them.
                ByNameOrId(
                    "GpuSkinPlayer.Play", clip,
                    [&](const std::string& n) { p.Play(n, restart.value_or(false)); },
                    [&](int id) { p.Play(id, restart.value_or(false)); });
              })
      .Method("CrossFade",
              [](Player& p, lua::Ref clip, float fadeLength, std::optional<bool> restart) {
                // Unlike restart, fadeLength has no default here; both forms pass it on unchanged.
                ByNameOrId(
                    "GpuSkinPlayer.CrossFade", clip,
                    [&](const std::string& n) { p.CrossFade(n, fadeLength, restart.value_or(false)); },
                    [&](int id) { p.CrossFade(id, fadeLength, restart.value_or(false)); });
              })
      .Method("Stop", &Player::Stop)
      .Method("Resume", &Player::Resume)
      .Method("Update", &Player::Update)
      .Method("Update_Editor", &Player::Update_Editor)
      .Method("GetAnimationNames", &Player::GetAnimationNames)
      .Method("AddAnimEvent",
              [](Player& p, lua::Function action) {
                // AddAnimEvent(nil) removes every event, the same as calling RemoveAllEvent, and
                // registers nothing.
                if (action.IsNil()) return p.RemoveAllEvent();
                // The player stores the callback, so a shared pointer captured in it would make
                // the player own itself and never be freed. The weak one leaves its lifetime to
                // the real owners.
                std::weak_ptr<Player> self = p.weak_from_this();
                p.AddAnimEvent([action = std::move(action), self](Player&, int id, const std::string& name) {
                  // Lua needs the player as a shared object, so the plain reference passed in is
                  // ignored and the weak pointer is locked instead. Holding the result also keeps
                  // the player alive during the call, even if the script drops its last reference
                  // there.
                  auto held = self.lock();
                  if (held && action.Alive()) action.Call(held, id, name);
                });
              })
      .Method("RemoveAllEvent", &Player::RemoveAllEvent)
      .Method("SetLODMesh",
              [](Player& p, std::shared_ptr<platform::Mesh> mesh) { p.SetLODMesh(std::move(mesh)); })
      .Property("RootMotionEnabled", &Player::RootMotionEnabled, &Player::SetRootMotionEnabled)
      .Property("CullingMode", &Player::CullingMode, &Player::SetCullingMode)
      .Property("Visible", &Player::Visible, &Player::SetVisible)
      .Property("LODEnabled", &Player::LODEnabled, &Player::SetLODEnabled)
      .Property("IsPlaying", &Player::IsPlaying)
      .Property("PlayingClipName", &Player::PlayingClipName)
      .Property("WrapMode", &Player::WrapMode)
      .Property("Position", &Player::Position)
      .Property("LocalPosition", &Player::LocalPosition)
      .Property("Joints", [](const Player& p) { return p.Joints(); })
      .Property("IsTimeAtTheEndOfLoop", &Player::IsTimeAtTheEndOfLoop)
      .Property("NormalizedTime", &Player::NormalizedTime, &Player::SetNormalizedTime)
      .Property("time", &Player::time)
      .Property("mr", [](const Player& p) { return p.mr; })
      // The player's own block, kept alive with the player.
      .Property("mpb", [](Player& p) { return std::shared_ptr<Block>(p.shared_from_this(), &p.mpb); })
      .Property("speedScale", &Player::speedScale)
      .Method("SetColorAndStrength", [](Player& p, const platform::Color& c,
                                        float strength) { p.SetColorAndStrength(Rgba(c), strength); })
      .Method("SetStateColorAndStrength",
              [](Player& p, const platform::Color& c, float strength) {
                p.SetStateColorAndStrength(Rgba(c), strength);
              })
      .Method("ResetStateColorAndStrength", &Player::ResetStateColorAndStrength)
      .Method("SetModelFade", &Player::SetModelFade)
      .Method("SetShadowPlanePosY", &Player::SetShadowPlanePosY)
      .Method("SetShadowColor", [](Player& p, const platform::Color& c) { p.SetShadowColor(Rgba(c)); })
      .Method("SetShadowAlpha", &Player::SetShadowAlpha)
      .Method("SetLocalPosWithShadow", &Player::SetLocalPosWithShadow)
      .Method("SetTimeDiff",
              [](Player& p, lua::Ref diff) {
                // The type is tested explicitly because every number is true in Lua, 0 included:
                // read as a boolean, 0 or 1.5 would draw a random offset instead of setting that
                // one.
                if (diff.Type() == LUA_TBOOLEAN) return p.SetTimeDiff(diff.As<bool>());
                if (diff.Type() == LUA_TNUMBER) return p.SetTimeDiff(diff.As<float>());
                throw std::invalid_argument(
                    "bad argument #1 to 'GpuSkinPlayer.SetTimeDiff' (boolean or number expected)");
              })
      .Method("GetTimeDiff", &Player::GetTimeDiff)
      .Method("SetNormalDiff", &Player::SetNormalDiff)
      .Method("SetNormalTime", &Player::SetNormalTime);
}

void RegisterComponent(lua_State* L) {
  using Mono = GpuSkinPlayerMono;
  ClassBinder<Mono>(L, "Zentharo", "GpuSkinPlayerMono")
      .Base<platform::Component>()
      .DynamicHandleBase<platform::Handle<platform::Component>>()
      .StaticProperty("Version", &Mono::Version)
      .Method("Init",
              [](Mono& m, std::shared_ptr<platform::TuningData> anim, std::shared_ptr<platform::Mesh> mesh,
                 std::shared_ptr<platform::Material> mtrl, const lua::Ref& raw, lua_State* state) {
                // The declared parameters cannot show how many arguments were passed, so the stack
                // is counted. m:Init() leaves only the component, 1 - 1 = 0; m:Init(a, b, c, nil)
                // leaves five values, 5 - 1 = 4, because an explicit nil still counts.
                const int given = lua_gettop(state) - 1;  // past the component itself
                // This form leaves the anim asset alone and works from what the component already
                // has.
                if (given == 0) return m.Init();
                // Any other count matches neither form; taking it as four would clear fields.
                if (given != 4)
                  throw std::invalid_argument(
                      "GpuSkinPlayerMono.Init takes no arguments or four (anim, mesh, mtrl, textureRawData), "
                      "not " +
                      std::to_string(given));
                // A second Init is ignored without an error. Returning before SetAnimAsset
                // matters: otherwise the component's animation would be replaced while its player
                // still runs on the old one. The count is checked earlier, so a wrong number of
                // arguments throws even when a player exists.
                if (m.GetPlayer()) return;
                // Must come before Init, because the next line passes m.anim, which has to belong
                // to the new asset by then.
                m.SetAnimAsset(std::move(anim));
                m.Init(m.anim, std::move(mesh), std::move(mtrl), MatrixData(raw));
              })
      .Method("PlayAnim", &Mono::PlayAnim)
      .Method("SetAnimSpeedScale", &Mono::SetAnimSpeedScale)
      .Method("DeletePlayer", &Mono::DeletePlayer)
      .Method("Update_Editor", &Mono::Update_Editor)
      .Property("Player", [](const Mono& m) { return m.GetPlayer(); })
      .Property(
          "anim", [](const Mono& m) { return m.animAsset; },
          [](Mono& m, std::shared_ptr<platform::TuningData> asset) { m.SetAnimAsset(std::move(asset)); })
      .Property("mesh", &Mono::mesh)
      .Property("mtrl", &Mono::mtrl)
      .Property("shadowMtrl", &Mono::shadowMtrl)
      .Property("textureRawData", &Mono::textureRawData);
}

}  // namespace

// All groups are registered on the one state passed in. The block and renderer types come ahead of
// the player, whose mpb and mr properties hand them to scripts, and the player ahead of the
// component that gives access to it.
void RegisterGpuSkinningBindings(lua_State* L) {
  RegisterRenderTypes(L);
  RegisterEnums(L);
  RegisterJoint(L);
  RegisterPlayer(L);
  RegisterComponent(L);
}

}  // namespace zt::gpuskinning
