#include "platform/physics/physics_2d.hpp"

#include <cmath>
#include <limits>

#include <glm/matrix.hpp>

#include "platform/engine/engine.hpp"
#include "platform/physics/box_entry.hpp"
#include "platform/scene/vector_math.hpp"

namespace zt::platform {

namespace {

bool Takes(const BoxCollider2D& box, int layerMask) {
  return box.IsActiveAndEnabled() && (layerMask & (1 << box.Owner().Layer())) != 0;
}

template <class F>
void ForEachBox(F&& f) {
  for (const auto& component : Engine::Current().GetScene().AllComponents())
    if (auto box = HandleCast<BoxCollider2D>(component)) f(box);
}

}  // namespace

std::optional<RaycastHit2D> RaycastBox2D(const BoxCollider2D& box, glm::vec2 origin, glm::vec2 direction,
                                         float distance) {
  const auto space = BoxSpace2D::Of(box);
  if (!space) return std::nullopt;
  auto handle = HandleOf(const_cast<BoxCollider2D&>(box));
  // An affine map keeps the ray's parameter, so box-space distances along d are world distances.
  const glm::vec2 o = space->ToBox(origin);
  const glm::vec2 d = space->fromWorld * direction;
  const glm::vec2 half = space->half;
  if (std::abs(o.x) <= half.x && std::abs(o.y) <= half.y)
    return RaycastHit2D{origin, -direction, 0.0f, handle};

  const auto entry = EnterBox(o, d, half, distance);
  if (!entry) return std::nullopt;

  glm::vec2 localNormal(0.0f);
  localNormal[entry->axis] = d[entry->axis] > 0.0f ? -1.0f : 1.0f;
  const glm::vec2 normal = Normalized(glm::transpose(space->fromWorld) * localNormal);
  return RaycastHit2D{origin + direction * entry->distance, normal, entry->distance, handle};
}

std::optional<RaycastHit2D> Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                               int layerMask, const BoxCollider2D* skip) {
  const glm::vec2 unit = Normalized(direction);
  if (unit == glm::vec2(0.0f)) return std::nullopt;
  std::optional<RaycastHit2D> nearest;
  ForEachBox([&](const Handle<BoxCollider2D>& box) {
    if (box.Get() == skip || !Takes(*box, layerMask)) return;
    auto hit = RaycastBox2D(*box, origin, unit, nearest ? nearest->distance : distance);
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  });
  return nearest;
}

std::vector<Handle<BoxCollider2D>> Physics2D::OverlapPointAll(glm::vec2 point, int layerMask) {
  std::vector<Handle<BoxCollider2D>> found;
  ForEachBox([&](const Handle<BoxCollider2D>& box) {
    if (Takes(*box, layerMask) && box->OverlapPoint(point)) found.push_back(box);
  });
  return found;
}

}  // namespace zt::platform
