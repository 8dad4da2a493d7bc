#include "platform/physics/box_collider_2d.hpp"

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/engine/game_object.hpp"

namespace zt::platform {

std::optional<BoxSpace2D> BoxSpace2D::Of(const BoxCollider2D& box) {
  const glm::mat4 m = box.Owner().LocalToWorld();
  const glm::mat2 linear{glm::vec2(m[0]), glm::vec2(m[1])};
  const float det = glm::determinant(linear);
  if (det == 0.0f || !std::isfinite(det)) return std::nullopt;  // flattened by its scale
  BoxSpace2D space;
  space.toWorld = linear;
  space.fromWorld = glm::inverse(linear);
  space.origin = glm::vec2(m[3]) + linear * box.Offset();
  space.half = glm::abs(box.Size()) * 0.5f;
  return space;
}

std::array<glm::vec2, 4> BoxCollider2D::WorldCorners() const {
  const glm::mat4 m = Owner().LocalToWorld();
  const glm::vec2 half = size_ * 0.5f;
  const glm::vec2 local[] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  std::array<glm::vec2, 4> corners;
  for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(m * glm::vec4(offset_ + local[i], 0.0f, 1.0f));
  return corners;
}

Bounds2D BoxCollider2D::Bounds() const {
  const auto corners = WorldCorners();
  glm::vec2 low = corners[0], high = corners[0];
  for (const auto& c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  return {(low + high) * 0.5f, (high - low) * 0.5f};
}

bool BoxCollider2D::OverlapPoint(glm::vec2 point) const {
  const auto space = BoxSpace2D::Of(*this);
  if (!space) return false;
  const glm::vec2 p = space->ToBox(point);
  return std::abs(p.x) <= space->half.x && std::abs(p.y) <= space->half.y;
}

}  // namespace zt::platform
