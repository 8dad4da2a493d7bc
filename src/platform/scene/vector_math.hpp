#pragma once
// Vector rules as the engine states them, so that code ported from it compares and clamps alike.
#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zt::platform {

// Two vectors are equal when the squared distance between them is below this.
inline constexpr float kVectorEqualitySquared = 9.9999994e-11f;
// A vector this short or shorter normalises to zero.
inline constexpr float kNormalizeEpsilon = 0.00001f;

template <glm::length_t N>
bool VectorsEqual(glm::vec<N, float> a, glm::vec<N, float> b) {
  glm::vec<N, float> d = a - b;
  return glm::dot(d, d) < kVectorEqualitySquared;
}

template <glm::length_t N>
glm::vec<N, float> Normalized(glm::vec<N, float> v) {
  float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : glm::vec<N, float>(0.0f);
}

// Limited to the maximum first, then raised to the minimum: crossed limits give the minimum
// (std::clamp leaves that undefined).
inline float Clamp(float value, float min, float max) {
  return std::max(min, std::min(value, max));
}
inline float Clamp01(float value) {
  return Clamp(value, 0.0f, 1.0f);
}

// The axes of a rotation: z forward, x right, y up.
inline glm::vec3 Forward(glm::quat rotation) {
  return rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}
inline glm::vec3 Right(glm::quat rotation) {
  return rotation * glm::vec3(1.0f, 0.0f, 0.0f);
}
inline glm::vec3 Up(glm::quat rotation) {
  return rotation * glm::vec3(0.0f, 1.0f, 0.0f);
}

// The shortest rotation that turns `from` into `to`'s direction. Opposite vectors give a half turn
// about an axis across `from` (+Y for +X); a zero vector gives the identity.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

// The inverse, or the zero matrix for a singular one, as the engine gives (GLM gives inf/NaN).
inline glm::mat4 InverseOrZero(const glm::mat4& m) {
  if (glm::determinant(m) == 0.0f) return glm::mat4(0.0f);
  return glm::inverse(m);
}

// A point through the matrix's upper three rows (the projective row ignored).
inline glm::vec3 MultiplyPoint3x4(const glm::mat4& m, glm::vec3 p) {
  return glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y + glm::vec3(m[2]) * p.z + glm::vec3(m[3]);
}
// A direction through the upper 3x3 part: no translation.
inline glm::vec3 MultiplyVector(const glm::mat4& m, glm::vec3 v) {
  return glm::vec3(m[0]) * v.x + glm::vec3(m[1]) * v.y + glm::vec3(m[2]) * v.z;
}

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane whose normal points to the side it keeps: a point p is on that side when
// dot(normal, p) + distance >= 0.
struct Plane {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  float SignedDistance(glm::vec3 p) const { return glm::dot(normal, p) + distance; }
  static Plane Through(glm::vec3 normal, glm::vec3 point) {
    glm::vec3 n = Normalized(normal);
    return {n, -glm::dot(n, point)};
  }
};

}  // namespace zt::platform
