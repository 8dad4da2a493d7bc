/*
 * Lets components with the same animation and materials share one set of resources. Register
 * checks its input, finds or creates the entry, fills in what it lacks and adds the component;
 * Unregister takes it out and destroys the entry with its last component. An entry's players and
 * culling spheres correspond by index, so both are changed together.
 */
#include "gpuskinning/gpu_skin_player_mono_manager.hpp"

#include <algorithm>

#include "gpuskinning/gpu_skin_util.hpp"
#include "logging/log.hpp"

namespace zt::gpuskinning {

GpuSkinPlayerMonoManager::~GpuSkinPlayerMonoManager() {
  for (auto& r : items) r->Destroy();
}

// Animations match by guid, so two decoded copies share an entry, while materials must be the same
// objects. A destroyed entry has no anim and is passed over.
GpuSkinPlayerResources* GpuSkinPlayerMonoManager::Find(
    const GpuSkinAnimation& anim, const std::shared_ptr<platform::Material>& mtrl,
    const std::shared_ptr<platform::Material>& shadowMtrl) const {
  for (const auto& r : items)
    if (r->anim && r->anim->guid == anim.guid && r->originalMtrl == mtrl &&
        r->originalShadowMtrl == shadowMtrl)
      return r.get();
  return nullptr;
}

// Gives the lowest free id: with 1, 2 and 4 taken it is 3. 0 means that none is left; Register
// does not record it, so several entries may carry it.
int GpuSkinPlayerMonoManager::FreeId() const {
  for (int id = 1; id <= kMaxId; ++id)
    if (!IdUsed.contains(id)) return id;
  return 0;
}

void GpuSkinPlayerMonoManager::Register(const std::shared_ptr<GpuSkinAnimation>& anim,
                                        const std::shared_ptr<platform::Mesh>& mesh,
                                        const std::shared_ptr<platform::Material>& originalMtrl,
                                        const std::shared_ptr<platform::Material>& originalShadowMtrl,
                                        const std::shared_ptr<platform::TextAsset>& textureRawData,
                                        GpuSkinComponentLink* player, GpuSkinPlayerResources*& resources) {
  resources = nullptr;
  if (!anim || !platform::IsAlive(originalMtrl) || !platform::IsAlive(textureRawData) || !player) return;
  if (!GpuSkinUtil::RawDataFits(*textureRawData, *anim)) {
    logging::Log::Error(
        "GPU skinning animation {0}: the matrix data has {1} bytes, a {2}x{3} texture takes {4} bytes a "
        "texel",
        anim->guid, textureRawData->Bytes().size(), anim->textureWidth, anim->textureHeight,
        kMatrixTexelBytes);
    return;
  }
  CheckSparseFrames(*anim);  // before anything changes

  GpuSkinPlayerResources* r = Find(*anim, originalMtrl, originalShadowMtrl);
  if (!r) {
    const int id = FreeId();
    if (id != 0) IdUsed.insert(id);
    r = items.emplace_back(std::make_unique<GpuSkinPlayerResources>(id)).get();
  }
  // An existing entry keeps the assets it already has; only gaps are filled from this call.
  if (!r->anim) r->anim = anim;
  ExpandSparseFrames(*r->anim);
  if (!r->mesh) r->mesh = mesh;
  if (!r->originalMtrl) r->originalMtrl = originalMtrl;
  if (!r->originalShadowMtrl) r->originalShadowMtrl = originalShadowMtrl;
  r->InitMaterial(originalMtrl, originalShadowMtrl, platform::HideFlags::None);
  if (!r->texture) r->texture = GpuSkinUtil::CreateTexture2D(textureRawData, r->anim.get());

  // A component that registers twice keeps its one place. It is pushed before AddCullingBounds,
  // which takes the sphere count from players.size().
  if (std::find(r->players.begin(), r->players.end(), player) == r->players.end()) {
    r->players.push_back(player);
    r->AddCullingBounds();
  }
  resources = r;
}

void GpuSkinPlayerMonoManager::Unregister(GpuSkinComponentLink* player) {
  if (!player) return;
  for (auto it = items.begin(); it != items.end(); ++it) {
    GpuSkinPlayerResources& r = **it;
    auto found = std::find(r.players.begin(), r.players.end(), player);
    if (found == r.players.end()) continue;
    // Taken before the erase, because the same index names the culling sphere to remove.
    const int index = static_cast<int>(found - r.players.begin());
    r.players.erase(found);
    r.RemoveCullingBounds(index);
    if (r.players.empty()) {
      IdUsed.erase(r.id);
      r.Destroy();
      // This ends the life of r and invalidates the iterator, so the loop must not go on.
      items.erase(it);
    }
    return;
  }
}

}  // namespace zt::gpuskinning
