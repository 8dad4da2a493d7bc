/*
 * Reads and writes world positions and rotations while storing nothing but local values. Each
 * world setter undoes the parent's placement and writes the result to the object's own transform.
 * The Euler forms convert to or from quaternions and otherwise rely on the rotation functions.
 */
#include "platform/scene/world_transform.hpp"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/scene/euler.hpp"
#include "platform/text/composite_format.hpp"

namespace zt::platform {

glm::vec3 WorldPosition(const GameObject& object) {
  return object.Position();
}

void SetWorldPosition(GameObject& object, glm::vec3 position) {
  glm::vec3 local = position;
  // Without a parent, world and local are the same. Under an unrotated, unscaled parent at (10, 0,
  // 0), world (12, 0, 0) is stored as (2, 0, 0).
  if (const GameObject* parent = object.ParentObject())
    local = glm::vec3(glm::inverse(parent->LocalToWorld()) * glm::vec4(position, 1.0f));
  object.GetTransform().localPosition = local;
}

glm::quat WorldRotation(const GameObject& object) {
  return object.WorldRotation();
}

void SetWorldRotation(GameObject& object, glm::quat rotation) {
  glm::quat local = rotation;
  if (const GameObject* parent = object.ParentObject())
    local = glm::inverse(WorldRotation(*parent)) * rotation;
  // Normalizing keeps rounding errors from building up when rotations are read, combined and
  // written back repeatedly.
  object.GetTransform().localRotation = glm::normalize(local);
}

void SetWorldEulerAngles(GameObject& object, glm::vec3 degrees) {
  SetWorldRotation(object, EulerRotation(degrees));
}

glm::vec3 WorldEulerAngles(const GameObject& object) {
  return EulerAngles(WorldRotation(object));
}

void SetLocalEulerAngles(GameObject& object, glm::vec3 degrees) {
  object.GetTransform().localRotation = EulerRotation(degrees);
}

void Rotate(GameObject& object, glm::vec3 degrees) {
  auto& rotation = object.GetTransform().localRotation;
  rotation = glm::normalize(rotation * EulerRotation(degrees));
}

std::string VectorText(glm::vec3 v) {
  return Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z);
}

}  // namespace zt::platform
