#pragma once
// A box collider: a size about its centre.
#include <string>

#include <glm/vec3.hpp>

#include "platform/physics/collider.hpp"

namespace zt::platform {

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(glm::vec3 center, glm::vec3 size) : Collider(center), size_(size) {}
  std::string TypeName() const override { return "BoxCollider"; }

  glm::vec3 Size() const { return size_; }
  void SetSize(glm::vec3 size) { size_ = size; }

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace zt::platform
