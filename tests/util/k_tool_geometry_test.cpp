/*
 * Checks KTool's geometry helpers against points worked out by hand. Lists are compared index by
 * index, so the order in which a helper emits its points is pinned along with their values.
 * Computed points may differ by up to 1e-5 in a coordinate, and angles by 1e-3 degrees.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "util/k_tool.hpp"

namespace zt::util {
namespace {

void ExpectNear(const std::vector<glm::vec3>& got, const std::vector<glm::vec3>& expected) {
  // A size mismatch returns from this helper before the loop can index past the shorter list. The
  // calling test still goes on.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(glm::all(glm::epsilonEqual(got[i], expected[i], 1e-5f)))
        << i << ": (" << got[i].x << ", " << got[i].y << ", " << got[i].z << ")";
}

// Positive degrees turn counter-clockwise seen from +z: (1, 0, 0) by 90 gives (0, 1, 0).
glm::vec3 RotatedAboutZ(glm::vec3 v, float degrees) {
  return glm::vec3(glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1)) *
                   glm::vec4(v, 0.0f));
}

TEST(KToolGeometry, RowsAcrossADirectionFollowTheOffsets) {
  struct Case {
    glm::vec3 start, direction;
    int count;
    float interval;
    std::vector<glm::vec3> expected;
  };
  // Points step along the direction turned 90 degrees counter-clockwise and not normalised. The
  // order is not sorted: four points at interval 1 come at -1.5, -0.5, 1.5, 0.5.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, 3, 2, {{0, -2, 0}, {0, 0, 0}, {0, 2, 0}}},
      {{0, 0, 0}, {1, 0, 0}, 4, 1, {{0, -1.5f, 0}, {0, -0.5f, 0}, {0, 1.5f, 0}, {0, 0.5f, 0}}},
      {{0, 0, 0}, {1, 0, 0}, 5, 1, {{0, -1, 0}, {0, -2, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}}},
      {{1, 2, 3}, {0, 1, 0}, 1, 5, {{1, 2, 3}}},
      {{1, 2, 3}, {0, 2, 0}, 2, 1, {{2, 2, 3}, {0, 2, 3}}},  // across is (-2, 0, 0), offsets -0.5, 0.5
      {{0, 0, 0}, {1, 0, 0}, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ExpectNear(KTool::GetParallelPoints(c.start, c.direction, c.count, c.interval), c.expected);
  }
  // A negative count throws, while a count of zero gives an empty list.
  EXPECT_THROW(KTool::GetParallelPoints({}, {1, 0, 0}, -1, 1), std::invalid_argument);
}

TEST(KToolGeometry, FansTurnTheDirectionAboutTheAnchor) {
  const glm::vec3 anchor(0);
  ExpectNear(KTool::GetSmartNpcPoints({1, 0, 0}, 3, anchor, 30, 2),
             {RotatedAboutZ({2, 0, 0}, -30), RotatedAboutZ({2, 0, 0}, 0), RotatedAboutZ({2, 0, 0}, 30)});
  const glm::vec3 moved(5, -1, 2);
  // An even count has no middle ray: four at 10 degrees lie at -15, -5, 15 and 5. The anchor is
  // added after the turn, so it shifts the fan without changing its angles.
  ExpectNear(KTool::GetSmartNpcPoints({0, 1, 0}, 4, moved, 10, 3),
             {moved + RotatedAboutZ({0, 3, 0}, -15), moved + RotatedAboutZ({0, 3, 0}, -5),
              moved + RotatedAboutZ({0, 3, 0}, 15), moved + RotatedAboutZ({0, 3, 0}, 5)});
}

TEST(KToolGeometry, LineCrossings) {
  glm::vec2 point(9, 9);
  // The z values 7 and -3 play no part: y = x and y = 2 - x meet at (1, 1).
  EXPECT_TRUE(KTool::LineIntersectionPoint(point, {0, 0, 0}, {2, 2, 7}, {0, 2, 0}, {2, 0, -3}));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(point, glm::vec2(1, 1), 1e-5f)));
  EXPECT_TRUE(KTool::LineIntersectionPoint(point, {0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(point, glm::vec2(3, 0), 1e-5f)));  // beyond both segments
  // Parallel lines return false and also overwrite the point with zero, so the earlier (3, 0) does
  // not survive.
  EXPECT_FALSE(KTool::LineIntersectionPoint(point, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 2, 0}));
  EXPECT_EQ(point, glm::vec2(0, 0));
}

TEST(KToolGeometry, EllipsePointsAndAngles) {
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(KTool::GetRelativePositionOfEllipse(4, 2, 90), glm::vec2(0, 2), 1e-5f)));
  EXPECT_TRUE(glm::all(
      glm::epsilonEqual(KTool::GetRelativePositionOfEllipse(4, 2, 60), glm::vec2(2, 1.7320508f), 1e-5f)));
  struct Case {
    glm::vec3 from, to;
    float angle;
  };
  // Angles run counter-clockwise within 0 to 360, so +y to +x is 270 and not -90. A zero vector
  // gives 0.
  const Case cases[] = {
      {{0, 1, 0}, {1, 0, 0}, 270}, {{1, 0, 0}, {0, 1, 0}, 90}, {{1, 0, 0}, {1, 1, 0}, 45},
      {{0, 5, 0}, {0, 1, 0}, 0},   {{1, 0, 0}, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(KTool::Angle(c.from, c.to), c.angle, 1e-3f);
}

}  // namespace
}  // namespace zt::util
