#include "platform/scene/vector_math.hpp"

namespace zt::platform {

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 a = Normalized(from);
  const glm::vec3 b = Normalized(to);
  if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return glm::quat(1, 0, 0, 0);
  const float cosine = glm::dot(a, b);
  const glm::vec3 cross = glm::cross(a, b);
  if (cosine < 0.0f && glm::dot(cross, cross) < 1e-12f) {
    glm::vec3 axis = glm::cross(glm::vec3(0, 0, 1), a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(1, 0, 0), a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  // (1 + cos, sin * axis) normalised is the half angle; near a half turn the cross product keeps
  // the axis where 1 + cos has lost its digits.
  return glm::normalize(glm::quat(1.0f + cosine, cross.x, cross.y, cross.z));
}

}  // namespace zt::platform
