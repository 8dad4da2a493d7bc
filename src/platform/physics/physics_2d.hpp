#pragma once
// 2D ray casts and point tests against the current engine's 2D boxes. Unlike the 3D casts, a ray
// that starts inside a box hits it at distance 0; one collider can be left out of a cast.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/object.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/physics.hpp"

namespace zt::platform {

struct RaycastHit2D {
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float distance = 0.0f;
  Handle<BoxCollider2D> collider;
};

class Physics2D {
 public:
  // The nearest box within `distance` on a layer of `layerMask`, other than `skip`; none for a
  // direction of no length.
  static std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction,
                                             float distance = kUnlimitedDistance,
                                             int layerMask = kDefaultRaycastLayers,
                                             const BoxCollider2D* skip = nullptr);
  // Every box on a layer of `layerMask` that holds `point` (its edges included), in scene order.
  static std::vector<Handle<BoxCollider2D>> OverlapPointAll(glm::vec2 point,
                                                            int layerMask = kDefaultRaycastLayers);
};

// The hit of one box, or none; `direction` must be of unit length.
std::optional<RaycastHit2D> RaycastBox2D(const BoxCollider2D& box, glm::vec2 origin, glm::vec2 direction,
                                         float distance);

}  // namespace zt::platform
