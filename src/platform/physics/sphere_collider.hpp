#pragma once
// A sphere collider: a radius about its centre, scaled by the largest axis of its object's world
// scale, as the engine does.
#include <string>

#include <glm/vec3.hpp>

#include "platform/physics/collider.hpp"

namespace zt::platform {

class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(glm::vec3 center, float radius) : Collider(center), radius_(radius) {}
  std::string TypeName() const override { return "SphereCollider"; }

  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

 private:
  float radius_ = 0.5f;
};

}  // namespace zt::platform
