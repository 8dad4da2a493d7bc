#pragma once
// How the shared resources reach a registered component and its player without knowing their
// types: the component gives its scene object and its player (either may be gone), the player
// takes level-of-detail meshes and visibility.
#include <memory>

#include "platform/assets/asset_types.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"

namespace zt::gpuskinning {

class GpuSkinPlayerLink {
 public:
  virtual ~GpuSkinPlayerLink() = default;
  // Shows `mesh`, or the base mesh for none or while level of detail is off.
  virtual void SetLODMesh(std::shared_ptr<platform::Mesh> mesh) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool LODEnabled() const = 0;
};

class GpuSkinComponentLink {
 public:
  virtual ~GpuSkinComponentLink() = default;
  // The object whose position places the culling sphere; null when it has none. A pointer, not a
  // handle: read for every player in every frame.
  virtual platform::GameObject* SceneObject() const = 0;
  // Null once the component has no player (or it was destroyed).
  virtual GpuSkinPlayerLink* Player() = 0;
};

}  // namespace zt::gpuskinning
