#pragma once
// What ray casts can hit: a shape with a centre in its object's space, under the object's world
// transform, on the object's layer. Only enabled colliders on objects active in the hierarchy
// take part.
#include <glm/vec3.hpp>

#include "platform/engine/component.hpp"

namespace zt::platform {

class Collider : public Component {
 public:
  Collider() = default;
  explicit Collider(glm::vec3 center) : center_(center) {}

  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center) { center_ = center; }

 private:
  glm::vec3 center_{0.0f};
};

}  // namespace zt::platform
