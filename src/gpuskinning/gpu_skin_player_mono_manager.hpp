#pragma once
// The registry of shared player resources: a registering component finds the resources of its
// animation and materials or makes them; the last one to leave destroys them.
#include <memory>
#include <set>
#include <vector>

#include "gpuskinning/gpu_skin_animation.hpp"
#include "gpuskinning/gpu_skin_player_links.hpp"
#include "gpuskinning/gpu_skin_player_resources.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/material.hpp"

namespace zt::gpuskinning {

class GpuSkinPlayerMonoManager {
 public:
  static constexpr int kMaxId = 1999;

  ~GpuSkinPlayerMonoManager();

  // `resources` is left null when the animation, material, raw data or player is missing, or when
  // the raw data does not fill the animation's texture (logged as an error). Throws
  // std::invalid_argument, changing nothing, when a sparse frame of the animation is inconsistent.
  void Register(const std::shared_ptr<GpuSkinAnimation>& anim, const std::shared_ptr<platform::Mesh>& mesh,
                const std::shared_ptr<platform::Material>& originalMtrl,
                const std::shared_ptr<platform::Material>& originalShadowMtrl,
                const std::shared_ptr<platform::TextAsset>& textureRawData, GpuSkinComponentLink* player,
                GpuSkinPlayerResources*& resources);
  void Unregister(GpuSkinComponentLink* player);

  std::vector<std::unique_ptr<GpuSkinPlayerResources>> items;  // in creation order
  std::set<int> IdUsed;

 private:
  GpuSkinPlayerResources* Find(const GpuSkinAnimation& anim, const std::shared_ptr<platform::Material>& mtrl,
                               const std::shared_ptr<platform::Material>& shadowMtrl) const;
  int FreeId() const;
};

}  // namespace zt::gpuskinning
