// The player's setters for scripts: look values into its property block, and clip time offsets.
#include <cmath>

#include "gpuskinning/gpu_skin_player.hpp"
#include "platform/assets/shader_properties.hpp"
#include "platform/engine/random.hpp"

namespace zt::gpuskinning {
namespace {

struct LookIds {
  int tintColor, tintStrength, stateColor, stateStrength, transparency, shadowPlanePosY, shadowColor,
      shadowColorAlpha;
  static const LookIds& Get() {
    using platform::PropertyToID;
    // Filled by position, so these names must stand in the order the members are declared, or a
    // setter would write to another property's id.
    static const LookIds ids{PropertyToID("_TintColor"),    PropertyToID("_TintStrength"),
                             PropertyToID("_StateColor"),   PropertyToID("_StateStrength"),
                             PropertyToID("_Transparency"), PropertyToID("_ShadowPlanePosY"),
                             PropertyToID("_ShadowColor"),  PropertyToID("_ShadowColorAlpha")};
    return ids;
  }
};

}  // namespace

// Null tells a setter to do nothing. A list of one material passes for slot 0 but fails for slot 1
// (1 <= 1), and slot 1 also needs HasShadowSlot, so a second material alone is not enough.
platform::MeshRenderer* GpuSkinPlayer::LookRenderer(int slot) {
  platform::MeshRenderer* renderer = mr.Get();
  if (!renderer || static_cast<int>(renderer->SharedMaterials().size()) <= slot) return nullptr;
  if (slot == 1 && !HasShadowSlot()) return nullptr;
  return renderer;
}

// The renderer is checked before the block is written, so a call without one is dropped, not kept
// for later. Values in the block show only once it is applied to the slot.
void GpuSkinPlayer::SetColorAndStrength(glm::vec4 color, float strength) {
  auto* renderer = LookRenderer(0);
  if (!renderer) return;
  mpb.SetVector(LookIds::Get().tintColor, color);
  mpb.SetFloat(LookIds::Get().tintStrength, strength);
  renderer->SetPropertyBlock(mpb, 0);
}

void GpuSkinPlayer::SetStateColorAndStrength(glm::vec4 color, float strength) {
  auto* renderer = LookRenderer(0);
  if (!renderer) return;
  mpb.SetVector(LookIds::Get().stateColor, color);
  mpb.SetFloat(LookIds::Get().stateStrength, strength);
  renderer->SetPropertyBlock(mpb, 0);
}

void GpuSkinPlayer::ResetStateColorAndStrength() {
  SetStateColorAndStrength(glm::vec4(1.0f), 1.0f);
}

void GpuSkinPlayer::SetModelFade(float fade) {
  auto* renderer = LookRenderer(0);
  if (!renderer) return;
  mpb.SetFloat(LookIds::Get().transparency, fade);
  renderer->SetPropertyBlock(mpb, 0);
  SetShadowAlpha(fade);
}

void GpuSkinPlayer::SetShadowPlanePosY(float y) {
  auto* renderer = LookRenderer(1);
  if (!renderer) return;
  mpb.SetFloat(LookIds::Get().shadowPlanePosY, y);
  renderer->SetPropertyBlock(mpb, 1);
}

void GpuSkinPlayer::SetShadowColor(glm::vec4 color) {
  auto* renderer = LookRenderer(1);
  if (!renderer) return;
  mpb.SetVector(LookIds::Get().shadowColor, color);
  renderer->SetPropertyBlock(mpb, 1);
}

// The base is read from the shared material, not from the block written here, so calls do not
// compound: base 0.6 with alpha 0.5 gives 0.3 however often it is repeated. A null material entry
// counts as base 0.
void GpuSkinPlayer::SetShadowAlpha(float alpha) {
  auto* renderer = LookRenderer(1);
  if (!renderer) return;
  const auto& material = renderer->SharedMaterials()[1];
  const float base = material ? material->GetFloat(LookIds::Get().shadowColorAlpha) : 0.0f;
  mpb.SetFloat(LookIds::Get().shadowColorAlpha, base * alpha);
  renderer->SetPropertyBlock(mpb, 1);
}

void GpuSkinPlayer::SetLocalPosWithShadow(float x, float y, float z) {
  platform::GameObject* object = go.Get();
  if (!object) return;
  glm::vec3& local = object->GetTransform().localPosition;
  // Compared before the position is overwritten below. Going from height 1 to 1.1 puts the plane
  // at 1.12; going to 1.04 leaves it alone.
  if (std::fabs(local.y - y) > 0.05f) SetShadowPlanePosY(y + 0.02f);
  local = glm::vec3(x, y, z);
}

void GpuSkinPlayer::SetTimeDiff(bool diff) {
  if (!playingClip) return;
  timeDiff = diff ? platform::Random::Range(0.0f, playingClip->length) : 0.0f;
}

// Each call draws afresh: length 2 with scale 0.5 gives an offset between 0 and 1.
void GpuSkinPlayer::SetNormalDiff(float scale) {
  if (!playingClip) return;
  timeDiff = platform::Random::Range(0.0f, playingClip->length) * scale;
}

// With length 3, a normalTime of 0.5 sets the time to 1.
void GpuSkinPlayer::SetNormalTime(float normalTime) {
  if (!playingClip) return;
  time = (playingClip->length - 1.0f) * normalTime;  // one second off the length, as the game has it
}

}  // namespace zt::gpuskinning
