/*
 * Lays out sets of points balanced about a centre, on an arc or along a straight row, and solves
 * small plane problems: line crossings, ellipse points and angles. Both layouts get a signed step
 * per point from Offset and turn vectors about the z axis, so the work happens in the x-y plane.
 */
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/euler.hpp"
#include "platform/scene/vector_math.hpp"
#include "util/k_tool.hpp"

namespace zt::util {

namespace {

const glm::vec3 kForward(0.0f, 0.0f, 1.0f);

// The offset of point i (1 to count) across the middle of the set.
float Offset(std::int32_t i, std::int32_t count) {
  const std::int32_t half = (count + 1) / 2;
  if (count % 2 == 0) {
    // Even sets have no middle point, so steps fall on halves: four points give -1.5, -0.5, 1.5,
    // 0.5. The results are therefore not ordered from one end to the other.
    const float r = static_cast<float>(i % half + 1);
    return i > half ? r - 0.5f : 0.5f - r;
  }
  // Odd sets put point half at the centre: five points give -1, -2, 0, 1, 2.
  if (i > half) return static_cast<float>(i % half);
  if (i < half) return static_cast<float>(-i);
  return 0.0f;
}

void CheckCount(std::int32_t nNum) {
  if (nNum < 0) throw std::invalid_argument("point count must not be negative: " + std::to_string(nNum));
}

glm::vec3 TurnedAboutForward(glm::vec3 v, float degrees) {
  return glm::angleAxis(degrees * platform::kDeg2Rad, kForward) * v;
}

}  // namespace

std::vector<glm::vec3> KTool::GetSmartNpcPoints(glm::vec3 startDirection, std::int32_t nNum,
                                                glm::vec3 pAnchorPos, float fAngle, float nRadius) {
  // Must come before the reserve, where a negative count cast to size_t would become a huge
  // request.
  CheckCount(nNum);
  std::vector<glm::vec3> points;
  points.reserve(static_cast<std::size_t>(nNum));
  for (std::int32_t i = 1; i <= nNum; ++i)
    points.push_back(pAnchorPos + TurnedAboutForward(startDirection * nRadius, Offset(i, nNum) * fAngle));
  return points;
}

std::vector<glm::vec3> KTool::GetParallelPoints(glm::vec3 startPos, glm::vec3 startDirection,
                                                std::int32_t nNum, float meterInterval) {
  CheckCount(nNum);
  const glm::vec3 across = TurnedAboutForward(startDirection, 90.0f);
  std::vector<glm::vec3> points;
  points.reserve(static_cast<std::size_t>(nNum));
  for (std::int32_t i = 1; i <= nNum; ++i)
    points.push_back(startPos + across * (Offset(i, nNum) * meterInterval));
  return points;
}

// Treats the inputs as endless lines in x and y, so the crossing may lie outside both segments; z
// is ignored. Parallel lines, or a line whose two points coincide, make the determinant zero.
bool KTool::LineIntersectionPoint(glm::vec2& intersectPoint, glm::vec3 ps1, glm::vec3 pe1, glm::vec3 ps2,
                                  glm::vec3 pe2) {
  // Each line as a x + b y = c.
  const float a1 = pe1.y - ps1.y, b1 = ps1.x - pe1.x, c1 = a1 * ps1.x + b1 * ps1.y;
  const float a2 = pe2.y - ps2.y, b2 = ps2.x - pe2.x, c2 = a2 * ps2.x + b2 * ps2.y;
  const float determinant = a1 * b2 - a2 * b1;
  if (determinant == 0.0f) {
    intersectPoint = glm::vec2(0.0f);
    return false;
  }
  // Cramer's rule. The lines (0,0)-(2,2) and (0,2)-(2,0) have c1 = 0, c2 = -4 and determinant -8,
  // giving (1, 1).
  intersectPoint = glm::vec2((b2 * c1 - b1 * c2) / determinant, (a1 * c2 - a2 * c1) / determinant);
  return true;
}

glm::vec2 KTool::GetRelativePositionOfEllipse(float 长半轴即目标距离, float 短半轴, float angle) {
  // Degrees to radians. This is the ellipse's parameter, not the direction of the point: axes 4
  // and 2 at 45 give about (2.83, 1.41), which lies near 27 degrees.
  const float t = angle * 0.017453292f;
  return {长半轴即目标距离 * std::cos(t), 短半轴 * std::sin(t)};
}

float KTool::Angle(glm::vec3 from, glm::vec3 to) {
  return platform::EulerAngles(platform::FromToRotation(from, to)).z;
}

}  // namespace zt::util
