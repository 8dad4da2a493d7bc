/*
 * Holds what the players of one animation and material pair share: the material copies, the matrix
 * texture and the culling group that chooses level-of-detail meshes. Values common to the players
 * go into the materials, while a player's own frame, root motion and fade go into its property
 * block through UpdatePlayingData. Slot i of players, of cullingBounds and of the culling group's
 * states belongs to the same component, so adding and removing must keep the three in step.
 */
#include "gpuskinning/gpu_skin_player_resources.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/assets/shader_properties.hpp"
#include "platform/scene/asset_copies.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/vector_math.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::gpuskinning {

using platform::PropertyToID;

// The initializers are matched by position, so their order must follow the member order of the
// struct. The lookup runs once, on the first call.
const GpuSkinShaderIds& GpuSkinShaderIds::Get() {
  static const GpuSkinShaderIds ids{PropertyToID("_GpuSkin_TextureMatrix"),
                                    PropertyToID("_GpuSkin_TextureSize_NumPixelsPerFrame"),
                                    PropertyToID("_GpuSkin_FrameIndex_PixelSegmentation"),
                                    PropertyToID("_GpuSkin_RootMotion"),
                                    PropertyToID("_GpuSkin_RootMotion_CrossFade"),
                                    PropertyToID("_GpuSkin_FrameIndex_PixelSegmentation_Blend_CrossFade")};
  return ids;
}

// The position is the MaterialState value: GetMaterial uses the state as an index into copies made
// in this order, so reordering the list alone would pair a state with the wrong keyword.
const std::array<const char*, GpuSkinPlayerResources::kStates> GpuSkinPlayerResources::keywords = {
    "ROOTON_BLENDOFF",  "ROOTON_BLENDON_CROSSFADEROOTON",  "ROOTON_BLENDON_CROSSFADEROOTOFF",
    "ROOTOFF_BLENDOFF", "ROOTOFF_BLENDON_CROSSFADEROOTON", "ROOTOFF_BLENDON_CROSSFADEROOTOFF"};

GpuSkinPlayerResources::GpuSkinPlayerResources(int id) : id(id) {
  GpuSkinShaderIds::Get();
}

std::vector<GpuSkinMaterial> GpuSkinPlayerResources::MakeCopies(
    const std::shared_ptr<platform::Material>& source, const char* suffix, int queue,
    platform::HideFlags flags) const {
  std::vector<GpuSkinMaterial> copies(kStates);
  for (int s = 0; s < kStates; ++s) {
    auto copy = platform::CopyMaterial(source);
    copy->SetName(std::string(keywords[static_cast<std::size_t>(s)]) + suffix);
    copy->SetHideFlags(flags);
    copy->SetEnableInstancing(true);
    copy->SetRenderQueue(queue);
    copies[static_cast<std::size_t>(s)].material = std::move(copy);
    EnableKeywords(s, copies[static_cast<std::size_t>(s)]);
  }
  return copies;
}

void GpuSkinPlayerResources::InitMaterial(const std::shared_ptr<platform::Material>& source,
                                          const std::shared_ptr<platform::Material>& shadow,
                                          platform::HideFlags flags) {
  // The copies are made once. Later registrations leave the vectors alone, which keeps pointers
  // from GetMaterial valid until Destroy.
  if (!mtrls.empty()) return;
  // The id shifts the render queue of the whole set: id 7 gives 4007 here and 3307 for the shadow
  // copies.
  mtrls = MakeCopies(source, "", 4000 + id, flags);
  if (platform::IsAlive(shadow)) shadowMtrls = MakeCopies(shadow, "_Shadow", 3300 + id, flags);
}

// Leaves just one of the state keywords on. The others are switched off explicitly, since a copy
// may bring enabled keywords along from its source.
void GpuSkinPlayerResources::EnableKeywords(int ki, GpuSkinMaterial& mtrl) {
  for (int i = 0; i < kStates; ++i) {
    if (i == ki)
      mtrl.material->EnableKeyword(keywords[static_cast<std::size_t>(i)]);
    else
      mtrl.material->DisableKeyword(keywords[static_cast<std::size_t>(i)]);
  }
}

// Null before InitMaterial and after Destroy, when the vector is empty.
GpuSkinMaterial* GpuSkinPlayerResources::GetMaterial(MaterialState state) {
  const auto i = static_cast<std::size_t>(state);
  return i < mtrls.size() ? &mtrls[i] : nullptr;
}

// Also null when the resources were set up without a live shadow material, so callers must expect
// a missing shadow copy.
GpuSkinMaterial* GpuSkinPlayerResources::GetShadowMaterial(MaterialState state) {
  const auto i = static_cast<std::size_t>(state);
  return i < shadowMtrls.size() ? &shadowMtrls[i] : nullptr;
}

void GpuSkinPlayerResources::SetSharedValues(platform::Material& material) const {
  const auto& ids = GpuSkinShaderIds::Get();
  material.SetTexture(ids.textureMatrix, texture);
  // Three texels per bone: 20 bones take 60 texels for each frame.
  const int pixelsPerFrame = anim ? static_cast<int>(anim->bones.size()) * 3 : 0;
  material.SetVector(ids.textureSizeNumPixelsPerFrame,
                     glm::vec4(static_cast<float>(anim ? anim->textureWidth : 0),
                               static_cast<float>(anim ? anim->textureHeight : 0),
                               static_cast<float>(pixelsPerFrame), 0.0f));
}

void GpuSkinPlayerResources::Update(float /*deltaTime*/, GpuSkinMaterial& mtrl, GpuSkinMaterial* shadowMtrl) {
  // The first player to get through this gate moves the spheres of all registered players, not
  // just its own.
  if (executeOncePerFrame.CanBeExecute()) {
    executeOncePerFrame.MarkAsExecuted();
    UpdateCullingBounds();
  }
  // The gate of the normal material also covers the shadow copy, so both arguments must belong to
  // the same state.
  if (mtrl.executeOncePerFrame.CanBeExecute()) {
    mtrl.executeOncePerFrame.MarkAsExecuted();
    if (mtrl.material) SetSharedValues(*mtrl.material);
    if (shadowMtrl && shadowMtrl->material) SetSharedValues(*shadowMtrl->material);
  }
}

// Changes only the block; applying it to a renderer is left to the caller. Without a running fade
// it returns early, and the fade values already in the block stay as they were.
void GpuSkinPlayerResources::UpdatePlayingData(platform::MaterialPropertyBlock& block,
                                               const GpuSkinClip& playingClip, int frameIndex,
                                               GpuSkinFrame& frame, bool rootMotionEnabled,
                                               GpuSkinClip* lastPlayedClip, int crossFadeFrameIndex,
                                               float crossFadeTime, float crossFadeProgress) {
  const auto& ids = GpuSkinShaderIds::Get();
  const int rootBone = anim ? anim->rootBoneIndex : 0;
  block.SetVector(
      ids.frameIndexPixelSegmentation,
      glm::vec4(static_cast<float>(frameIndex), static_cast<float>(playingClip.pixelSegmentation), 0, 0));
  // A frame without the root matrix has nothing to write: the block keeps what it had.
  if (rootMotionEnabled)
    if (const glm::mat4* inverse = frame.RootMotionInv(rootBone)) block.SetMatrix(ids.rootMotion, *inverse);
  if (!IsCrossFadeBlending(lastPlayedClip, crossFadeTime, crossFadeProgress)) return;
  // A frame index outside the old clip skips only the root matrix; the blend vector below is still
  // written.
  if (lastPlayedClip->rootMotionEnabled && crossFadeFrameIndex >= 0 &&
      static_cast<std::size_t>(crossFadeFrameIndex) < lastPlayedClip->frames.size())
    if (const glm::mat4* inverse =
            lastPlayedClip->frames[static_cast<std::size_t>(crossFadeFrameIndex)].RootMotionInv(rootBone))
      block.SetMatrix(ids.rootMotionCrossFade, *inverse);
  block.SetVector(ids.frameIndexPixelSegmentationBlendCrossFade,
                  glm::vec4(static_cast<float>(crossFadeFrameIndex),
                            static_cast<float>(lastPlayedClip->pixelSegmentation),
                            CrossFadeBlendFactor(crossFadeProgress, crossFadeTime), 0.0f));
}

// A fade time of 0 or less means no fade. The end is included: with a time of 0.3, a progress of
// 0.3 still blends, at factor 1.
bool GpuSkinPlayerResources::IsCrossFadeBlending(const GpuSkinClip* lastPlayedClip, float crossFadeTime,
                                                 float crossFadeProgress) {
  return lastPlayedClip != nullptr && crossFadeTime > 0.0f && crossFadeProgress <= crossFadeTime;
}

// A progress of 0.15 in a fade of 0.3 gives 0.5. Zero over zero is NaN, which becomes 0. The two
// arguments come in the opposite order to those of IsCrossFadeBlending.
float GpuSkinPlayerResources::CrossFadeBlendFactor(float crossFadeProgress, float crossFadeTime) {
  const float factor = crossFadeProgress / crossFadeTime;
  return std::isnan(factor) ? 0.0f : platform::Clamp01(factor);
}

void GpuSkinPlayerResources::AddCullingBounds() {
  // Camera, reference point and distances are set only when the group is made, with the first
  // player.
  if (!cullingGroup) {
    cullingGroup = std::make_unique<platform::CullingGroup>();
    // Without a main camera the service has no camera and reports nothing.
    auto camera = platform::Camera::Main();
    cullingGroup->SetTargetCamera(camera);
    if (anim) cullingGroup->SetBoundingDistances(anim->lodDistances);
    if (camera) cullingGroup->SetDistanceReferencePoint(platform::HandleOf(camera->Owner()));
    // The callback keeps a raw pointer to this object, which owns the group and disposes of it in
    // Destroy.
    cullingGroup->SetStateChanged([this](const platform::CullingGroupEvent& e) { OnCullingStateChanged(e); });
  }
  // A placeholder: UpdateCullingBounds writes the real position and radius.
  cullingBounds.Add(platform::BoundingSphere{});
  cullingGroup->SetBoundingSpheres(cullingBounds.Buffer());
  cullingGroup->SetBoundingSphereCount(static_cast<int>(players.size()));
}

// Expects the component to be gone from players already, since the new sphere count is read from
// there.
void GpuSkinPlayerResources::RemoveCullingBounds(int index) {
  cullingBounds.RemoveAt(index);
  if (!cullingGroup) return;
  // The group still has its old count here. Dropping this state keeps the rest aligned with
  // players: when slot 1 of three leaves, the component from slot 2 moves to slot 1.
  if (index >= 0 && index < cullingGroup->BoundingSphereCount()) cullingGroup->RemoveStateAt(index);
  cullingGroup->SetBoundingSpheres(cullingBounds.Buffer());
  cullingGroup->SetBoundingSphereCount(static_cast<int>(players.size()));
}

void GpuSkinPlayerResources::UpdateCullingBounds() {
  const float radius = anim ? anim->sphereRadius : 0.0f;
  // The smaller of the two sizes bounds the loop, so neither list is read past its end.
  const int n = std::min(static_cast<int>(players.size()), cullingBounds.Size());
  for (int i = 0; i < n; ++i) {
    const platform::GameObject* object = players[static_cast<std::size_t>(i)]->SceneObject();
    // A component without a scene object has its sphere placed at the origin.
    const glm::vec3 position = object ? platform::WorldPosition(*object) : glm::vec3(0.0f);
    cullingBounds[i] = platform::BoundingSphere{position, radius};
  }
}

void GpuSkinPlayerResources::OnCullingStateChanged(const platform::CullingGroupEvent& event) {
  // Only scripts turn visibility off; an event of leaving view changes nothing.
  if (!event.isVisible || event.index < 0 || static_cast<std::size_t>(event.index) >= players.size()) return;
  GpuSkinPlayerLink* player = players[static_cast<std::size_t>(event.index)]->Player();
  if (!player) return;  // a component whose player is gone
  // currentDistance is used as the index of a distance band, not as a length.
  SetLODMeshByDistanceIndex(event.currentDistance, player);
  player->SetVisible(true);
}

// Band 0 shows the base mesh and band 1 the first entry of lodMeshes. Bands past the list use its
// last entry: with two meshes, band 5 gives min(4, 1), entry 1. An entry that is not alive falls
// back to the base mesh.
void GpuSkinPlayerResources::SetLODMeshByDistanceIndex(int index, GpuSkinPlayerLink* player) {
  if (!player) return;
  std::shared_ptr<platform::Mesh> chosen = mesh;
  if (index >= 1 && anim && !anim->lodMeshes.empty()) {
    const auto& entry = anim->lodMeshes[static_cast<std::size_t>(
        std::min(index - 1, static_cast<int>(anim->lodMeshes.size()) - 1))];
    if (platform::IsAlive(entry)) chosen = entry;
  }
  player->SetLODMesh(std::move(chosen));
}

// Switching level of detail on applies the current band at once, without waiting for the next
// culling event. Switching it off passes null, which stands for the base mesh.
void GpuSkinPlayerResources::LODSettingChanged(GpuSkinPlayerLink* player) {
  if (!player) return;
  if (!player->LODEnabled()) {
    player->SetLODMesh(nullptr);
    return;
  }
  auto it = std::find_if(players.begin(), players.end(),
                         [&](GpuSkinComponentLink* c) { return c->Player() == player; });
  if (it == players.end() || !cullingGroup) return;  // not registered here: nothing to choose from
  const int i = static_cast<int>(it - players.begin());
  if (i >= cullingGroup->BoundingSphereCount()) return;
  SetLODMeshByDistanceIndex(cullingGroup->GetDistance(i), player);
}

// Can be called again, as everything is emptied or checked for null. It does not give the id back;
// that is done by the registry, which owns IdUsed.
void GpuSkinPlayerResources::Destroy() {
  anim.reset();
  mesh.reset();
  cullingBounds.Release();
  if (cullingGroup) cullingGroup->Dispose();
  cullingGroup.reset();
  for (auto& m : mtrls) m.Destroy();
  mtrls.clear();
  for (auto& m : shadowMtrls) m.Destroy();
  shadowMtrls.clear();
  if (texture) texture->Destroy();
  texture.reset();
  players.clear();
}

}  // namespace zt::gpuskinning
