/*
 * Checks the rotation that turns one direction onto another, using GLM's own shortest-arc rotation
 * as the reference. Opposite and near-zero vectors are tested apart, because there the two
 * directions do not determine a unique turn.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/vector_math.hpp"

namespace zt::platform {
namespace {

TEST(FromToRotation, TurnsFromOntoToByTheShortestArc) {
  struct Case {
    glm::vec3 from, to;
  };
  // Lengths differ within several pairs, since the result must depend on direction alone.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 3, 0}, {2, 0, 0}},         {{1, 2, 3}, {-3, 0.5f, 2}},
      {{0, 0, 1}, {0, 0, 5}}, {{1, 1, 0}, {-1, -0.9f, 0.3f}},
  };
  for (const Case& c : cases) {
    const glm::quat q = FromToRotation(c.from, c.to);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(q * glm::normalize(c.from), glm::normalize(c.to), 1e-4f)));
    // The shortest arc turns by the angle between the two, no more.
    const float between =
        std::acos(glm::clamp(glm::dot(glm::normalize(c.from), glm::normalize(c.to)), -1.0f, 1.0f));
    EXPECT_NEAR(glm::angle(q), between, 1e-3f);
    const glm::quat reference = glm::rotation(glm::normalize(c.from), glm::normalize(c.to));
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, reference)), 1.0f, 1e-5f);
  }
}

TEST(FromToRotation, OppositeAndZeroVectors) {
  // Any axis at right angles to x would give a valid half turn; this pins the choice to y.
  const glm::quat halfTurn = FromToRotation({1, 0, 0}, {-1, 0, 0});
  EXPECT_NEAR(std::abs(glm::dot(halfTurn, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)))), 1.0f,
              1e-6f);
  const glm::quat fromZ = FromToRotation({0, 0, 2}, {0, 0, -1});
  EXPECT_TRUE(glm::all(glm::epsilonEqual(fromZ * glm::vec3(0, 0, 1), glm::vec3(0, 0, -1), 1e-6f)));
  // A vector of 1e-6 in each component is short enough to count as zero. Having no usable
  // direction, it gives the identity, written here with w first.
  for (const auto& [from, to] :
       {std::pair{glm::vec3(0), glm::vec3(1, 0, 0)}, std::pair{glm::vec3(1, 0, 0), glm::vec3(1e-6f)}})
    EXPECT_EQ(FromToRotation(from, to), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace zt::platform
