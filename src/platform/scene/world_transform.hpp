#pragma once
// World placement of scene objects over the engine's local transform: a world value is written
// by working out the local value that gives it under the current parents. World rotation is the
// product of the local rotations (scale does not rotate).
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/game_object.hpp"

namespace zt::platform {

glm::vec3 WorldPosition(const GameObject& object);
void SetWorldPosition(GameObject& object, glm::vec3 position);

glm::quat WorldRotation(const GameObject& object);
void SetWorldRotation(GameObject& object, glm::quat rotation);
// Euler angles in degrees, in the engine's order (euler.hpp).
void SetWorldEulerAngles(GameObject& object, glm::vec3 degrees);
glm::vec3 WorldEulerAngles(const GameObject& object);

void SetLocalEulerAngles(GameObject& object, glm::vec3 degrees);
// Turns the object about its own axes: the local rotation times the rotation of `degrees`.
void Rotate(GameObject& object, glm::vec3 degrees);

// A vector in the engine's printed form: "(1.00, -2.50, 0.00)".
std::string VectorText(glm::vec3 v);

}  // namespace zt::platform
