#pragma once
// A box that ray casts can hit: a centre and a size in its object's space, under the object's
// world transform, on the object's layer. Only enabled boxes on objects active in the hierarchy
// take part.
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/component.hpp"

namespace zt::platform {

class BoxCollider final : public Component {
 public:
  BoxCollider() = default;
  BoxCollider(glm::vec3 center, glm::vec3 size) : center_(center), size_(size) {}
  std::string TypeName() const override { return "BoxCollider"; }

  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center) { center_ = center; }
  glm::vec3 Size() const { return size_; }
  void SetSize(glm::vec3 size) { size_ = size; }

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace zt::platform
