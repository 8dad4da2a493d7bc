/*
 * A component whose state is one settings struct holding a material pointer, null until set. A
 * builder can write the material in place through the mutable Settings(), while other callers can
 * use SetSharedMaterial.
 */
#pragma once
// Draws the particles of the particle system on its object with a shared material (headless:
// holds it).
#include <memory>
#include <string>

#include "platform/assets/material.hpp"
#include "platform/scene/copyable_component.hpp"

namespace zt::platform {

struct ParticleSystemRendererSettings {
  std::shared_ptr<Material> sharedMaterial;
  // Compares the pointers, not the materials: two separate materials with the same contents make
  // the settings unequal.
  bool operator==(const ParticleSystemRendererSettings&) const = default;
};

class ParticleSystemRenderer final : public CopyableComponent {
 public:
  std::string TypeName() const override { return "ParticleSystemRenderer"; }
  ParticleSystemRendererSettings& Settings() { return settings_; }
  const ParticleSystemRendererSettings& Settings() const { return settings_; }
  const std::shared_ptr<Material>& SharedMaterial() const { return settings_.sharedMaterial; }
  void SetSharedMaterial(std::shared_ptr<Material> material) {
    settings_.sharedMaterial = std::move(material);
  }
  void CopyTo(GameObject& target) const override { CopySettingsTo(*this, target); }

 private:
  ParticleSystemRendererSettings settings_;
};

}  // namespace zt::platform
