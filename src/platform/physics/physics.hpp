#pragma once
// Ray casts against the current engine's box and sphere colliders: the nearest hit wins, a ray that
// starts inside a shape does not hit that shape, and a box of zero thickness is still hit.
#include <limits>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/engine/object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/vector_math.hpp"

namespace zt::platform {

// The layer ray casts skip unless asked ("Ignore Raycast").
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr int kAllLayers = -1;
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Handle<Collider> collider;
};

class Physics {
 public:
  // The nearest collider within `maxDistance` on a layer of `layerMask`; none for a ray of no direction.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimitedDistance,
                                           int layerMask = kDefaultRaycastLayers);
};

// The hit of one box, or none; the ray's direction must be of unit length.
std::optional<RaycastHit> RaycastBox(const BoxCollider& box, const Ray& ray, float maxDistance);
std::optional<RaycastHit> RaycastSphere(const SphereCollider& sphere, const Ray& ray, float maxDistance);

}  // namespace zt::platform
