#include "platform/physics/physics_builders.hpp"

#include "platform/physics/box_collider.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace zt::platform {

void AddPhysicsComponentBuilders(ComponentBuilders& builders) {
  builders.Add("BoxCollider", [](const ComponentFields& fields) {
    auto box = std::make_unique<BoxCollider>();
    glm::vec3 center = box->Center(), size = box->Size();
    fields.Read("center", center);
    fields.Read("size", size);
    box->SetCenter(center);
    box->SetSize(size);
    return box;
  });
  builders.Add("BoxCollider2D", [](const ComponentFields& fields) {
    auto box = std::make_unique<BoxCollider2D>();
    glm::vec2 offset = box->Offset(), size = box->Size();
    fields.Read("offset", offset);
    fields.Read("size", size);
    box->SetOffset(offset);
    box->SetSize(size);
    return box;
  });
  builders.Add("SphereCollider", [](const ComponentFields& fields) {
    auto sphere = std::make_unique<SphereCollider>();
    glm::vec3 center = sphere->Center();
    float radius = sphere->Radius();
    fields.Read("center", center);
    fields.Read("radius", radius);
    sphere->SetCenter(center);
    sphere->SetRadius(radius);
    return sphere;
  });
}

}  // namespace zt::platform
