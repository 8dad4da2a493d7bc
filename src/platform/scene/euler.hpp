#pragma once
// Euler angles as the engine applies them: about Z first, then X, then Y (so the rotation is
// Y * X * Z), in degrees converted with the engine's single-precision factor.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace zt::platform {

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;

glm::quat EulerRotation(glm::vec3 degrees);
// The angles of `rotation` in degrees, each in [0, 360), such that EulerRotation gives it back.
glm::vec3 EulerAngles(glm::quat rotation);

}  // namespace zt::platform
