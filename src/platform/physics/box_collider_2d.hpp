#pragma once
// A box in the x-y plane that 2D ray casts and point tests meet: an offset and a size in its
// object's space, under the object's world transform as seen in that plane, on the object's layer.
// Only enabled boxes on objects active in the hierarchy take part.
#include <array>
#include <optional>
#include <string>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "platform/engine/component.hpp"

namespace zt::platform {

// An axis-aligned box of the plane: its centre and half its size.
struct Bounds2D {
  glm::vec2 center{0.0f};
  glm::vec2 extents{0.0f};
  glm::vec2 Min() const { return center - extents; }
  glm::vec2 Max() const { return center + extents; }
};

class BoxCollider2D final : public Component {
 public:
  BoxCollider2D() = default;
  BoxCollider2D(glm::vec2 offset, glm::vec2 size) : offset_(offset), size_(size) {}
  std::string TypeName() const override { return "BoxCollider2D"; }

  glm::vec2 Offset() const { return offset_; }
  void SetOffset(glm::vec2 offset) { offset_ = offset; }
  glm::vec2 Size() const { return size_; }
  void SetSize(glm::vec2 size) { size_ = size; }

  // The corners in world x-y, counter-clockwise from the lower left of the box's own space.
  std::array<glm::vec2, 4> WorldCorners() const;
  // The axis-aligned box around the corners.
  Bounds2D Bounds() const;
  bool OverlapPoint(glm::vec2 point) const;

 private:
  glm::vec2 offset_{0.0f};
  glm::vec2 size_{1.0f};
};

// A box's own space as the plane sees it: its centre at the origin, its sides along the axes.
struct BoxSpace2D {
  glm::mat2 toWorld{1.0f};
  glm::mat2 fromWorld{1.0f};
  glm::vec2 origin{0.0f};  // the box's centre in the world
  glm::vec2 half{0.5f};
  // None for a box that its object's scale flattens to a line or a point.
  static std::optional<BoxSpace2D> Of(const BoxCollider2D& box);
  glm::vec2 ToBox(glm::vec2 world) const { return fromWorld * (world - origin); }
};

}  // namespace zt::platform
