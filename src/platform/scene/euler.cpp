#include "platform/scene/euler.hpp"

#include <cmath>

namespace zt::platform {

namespace {

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

glm::quat EulerRotation(glm::vec3 degrees) {
  const glm::vec3 r = degrees * kDeg2Rad;
  const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return y * x * z;
}

glm::vec3 EulerAngles(glm::quat q) {
  q = glm::normalize(q);
  // Rows of the rotation matrix R = Ry * Rx * Rz: R[1][2] = -sin(x).
  const glm::mat3 m = glm::mat3_cast(q);
  // glm is column-major: m[col][row].
  const float sinX = -m[2][1];
  float x, y, z;
  if (std::abs(sinX) < 0.9999999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

}  // namespace zt::platform
