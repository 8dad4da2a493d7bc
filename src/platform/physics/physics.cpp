#include "platform/physics/physics.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/engine/engine.hpp"
#include "platform/physics/box_entry.hpp"

namespace zt::platform {

std::optional<RaycastHit> RaycastBox(const BoxCollider& box, const Ray& ray, float maxDistance) {
  const glm::mat4 toWorld = glm::translate(box.Owner().LocalToWorld(), box.Center());
  if (glm::determinant(glm::mat3(toWorld)) == 0.0f) return std::nullopt;  // flattened by its scale
  const glm::mat4 toBox = glm::inverse(toWorld);
  // An affine map keeps the ray's parameter, so box-space distances along d are world distances.
  const glm::vec3 o = glm::vec3(toBox * glm::vec4(ray.origin, 1.0f));
  const glm::vec3 d = glm::vec3(toBox * glm::vec4(ray.direction, 0.0f));
  const glm::vec3 half = glm::abs(box.Size()) * 0.5f;

  bool inside = true;
  for (int i = 0; i < 3; ++i) inside = inside && std::abs(o[i]) < half[i];
  if (inside) return std::nullopt;

  const auto entry = EnterBox(o, d, half, maxDistance);
  if (!entry) return std::nullopt;

  glm::vec3 localNormal(0.0f);
  localNormal[entry->axis] = d[entry->axis] > 0.0f ? -1.0f : 1.0f;
  const glm::vec3 normal = Normalized(glm::transpose(glm::mat3(toBox)) * localNormal);
  return RaycastHit{ray.GetPoint(entry->distance), normal, entry->distance,
                    HandleOf(const_cast<BoxCollider&>(box))};
}

std::optional<RaycastHit> RaycastSphere(const SphereCollider& sphere, const Ray& ray, float maxDistance) {
  const GameObject& owner = sphere.Owner();
  const glm::vec3 center = glm::vec3(owner.LocalToWorld() * glm::vec4(sphere.Center(), 1.0f));
  const glm::vec3 scale = glm::abs(owner.LossyScale());
  const float radius = std::abs(sphere.Radius()) * std::max({scale.x, scale.y, scale.z});
  const glm::vec3 offset = ray.origin - center;
  const float along = glm::dot(offset, ray.direction);
  const float outside = glm::dot(offset, offset) - radius * radius;
  if (outside < 0.0f) return std::nullopt;  // starts inside
  const float discriminant = along * along - outside;
  if (discriminant < 0.0f) return std::nullopt;
  const float enter = -along - std::sqrt(discriminant);
  if (enter < 0.0f || enter > maxDistance) return std::nullopt;
  const glm::vec3 point = ray.GetPoint(enter);
  return RaycastHit{point, Normalized(point - center), enter, HandleOf(const_cast<SphereCollider&>(sphere))};
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  Ray unit{ray.origin, Normalized(ray.direction)};
  if (unit.direction == glm::vec3(0.0f)) return std::nullopt;
  std::optional<RaycastHit> nearest;
  for (const auto& component : Engine::Current().GetScene().AllComponents()) {
    auto collider = HandleCast<Collider>(component);
    if (!collider || !collider->IsActiveAndEnabled()) continue;
    if ((layerMask & (1 << collider->Owner().Layer())) == 0) continue;
    const float limit = nearest ? nearest->distance : maxDistance;
    std::optional<RaycastHit> hit;
    if (auto box = HandleCast<BoxCollider>(collider))
      hit = RaycastBox(*box, unit, limit);
    else if (auto sphere = HandleCast<SphereCollider>(collider))
      hit = RaycastSphere(*sphere, unit, limit);
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  }
  return nearest;
}

}  // namespace zt::platform
