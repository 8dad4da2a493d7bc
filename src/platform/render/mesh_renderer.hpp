#pragma once
// Draws a mesh with one material per slot (headless: holds them and the property block values
// given for the whole renderer and for each slot).
#include <memory>
#include <vector>

#include "platform/assets/material.hpp"
#include "platform/render/material_property_block.hpp"
#include "platform/scene/copyable_component.hpp"

namespace zt::platform {

struct MeshRendererSettings {
  std::vector<std::shared_ptr<Material>> sharedMaterials;  // one per slot
  bool operator==(const MeshRendererSettings&) const = default;
};

class MeshRenderer final : public CopyableComponent {
 public:
  std::string TypeName() const override { return "MeshRenderer"; }

  MeshRendererSettings& Settings() { return settings_; }
  const MeshRendererSettings& Settings() const { return settings_; }
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return settings_.sharedMaterials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The material of slot 0, or null without slots.
  std::shared_ptr<Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // Copies of the block's values, for the whole renderer or for one slot. A slot outside the
  // materials throws std::out_of_range.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { rendererBlock_ = block; }
  void SetPropertyBlock(const MaterialPropertyBlock& block, int slot);
  const MaterialPropertyBlock& GetPropertyBlock() const { return rendererBlock_; }
  // Empty for a slot that was never given one.
  const MaterialPropertyBlock& GetPropertyBlock(int slot) const;

  void CopyTo(GameObject& target) const override { CopySettingsTo(*this, target); }

 private:
  MeshRendererSettings settings_;
  MaterialPropertyBlock rendererBlock_;
  std::vector<MaterialPropertyBlock> slotBlocks_;
};

}  // namespace zt::platform
