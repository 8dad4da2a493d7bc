/*
 * Keeps materials and per-slot property blocks in two lists of independent length. The materials
 * decide which slots may be given a block; replacing them leaves slotBlocks_ untouched, so a block
 * stays readable after its material is gone.
 */
#include "platform/render/mesh_renderer.hpp"

#include <stdexcept>
#include <string>

namespace zt::platform {

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  settings_.sharedMaterials = std::move(materials);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
  return settings_.sharedMaterials.empty() ? nullptr : settings_.sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (settings_.sharedMaterials.empty())
    settings_.sharedMaterials.push_back(std::move(material));
  else
    settings_.sharedMaterials.front() = std::move(material);
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block, int slot) {
  const int slots = static_cast<int>(settings_.sharedMaterials.size());
  if (slot < 0 || slot >= slots)
    throw std::out_of_range("material slot " + std::to_string(slot) + " of a renderer with " +
                            std::to_string(slots) + " slots");
  // Grows only as far as needed: a first block for slot 2 makes three entries, with 0 and 1 empty.
  if (static_cast<int>(slotBlocks_.size()) <= slot) slotBlocks_.resize(static_cast<std::size_t>(slot) + 1);
  slotBlocks_[static_cast<std::size_t>(slot)] = block;
}

// A reference into slotBlocks_ lasts only until a later SetPropertyBlock grows the list, so copy
// the block to keep it.
const MaterialPropertyBlock& MeshRenderer::GetPropertyBlock(int slot) const {
  static const MaterialPropertyBlock kEmpty;
  if (slot < 0 || slot >= static_cast<int>(slotBlocks_.size())) return kEmpty;
  return slotBlocks_[static_cast<std::size_t>(slot)];
}

}  // namespace zt::platform
