#pragma once
// Shows one shared mesh on its object (headless: holds it).
#include <memory>

#include "platform/assets/asset_types.hpp"
#include "platform/scene/copyable_component.hpp"

namespace zt::platform {

struct MeshFilterSettings {
  std::shared_ptr<Mesh> sharedMesh;
  bool operator==(const MeshFilterSettings&) const = default;
};

class MeshFilter final : public CopyableComponent {
 public:
  std::string TypeName() const override { return "MeshFilter"; }

  MeshFilterSettings& Settings() { return settings_; }
  const MeshFilterSettings& Settings() const { return settings_; }
  const std::shared_ptr<Mesh>& SharedMesh() const { return settings_.sharedMesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    settings_.sharedMesh = std::move(mesh);
    ++meshChanges_;
  }
  // How often the mesh was set: a renderer rebuilds its draw data on each change.
  int MeshChanges() const { return meshChanges_; }

  void CopyTo(GameObject& target) const override { CopySettingsTo(*this, target); }

 private:
  MeshFilterSettings settings_;
  int meshChanges_ = 0;
};

}  // namespace zt::platform
