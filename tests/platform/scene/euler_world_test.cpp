// glm::eulerAngleYXZ is the reference the engine's Euler order is checked against.
#define GLM_ENABLE_EXPERIMENTAL
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/scene/euler.hpp"
#include "platform/scene/world_transform.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
  if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << VectorText(actual) << " != " << VectorText(expected);
}

// Rotates one vector per case and compares where it lands. Cases with a single angle fix the
// direction of turn about that axis; cases with two angles fix the order, because swapping the two
// turns would give a different vector.
TEST(Euler, AppliesZThenXThenY) {
  struct Case {
    glm::vec3 angles;
    glm::vec3 input;
    glm::vec3 expected;
  };
  // In the last case Z takes x to y and Y then leaves it at (0, 1, 0); Y first would take x to -z,
  // where Z leaves it at (0, 0, -1).
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      // Z first takes x to y, then X takes y to z; the other order would leave (0, 1, 0).
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
      // X leaves x, then Y takes it to -z; Y before X would give (0, 1, 0).
      {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(Near(EulerRotation(c.angles) * c.input, c.expected)) << VectorText(c.angles);
}

TEST(Euler, AnglesComeBackInZeroTo360) {
  // An X of 270 or 90 points forward straight up or down. Y and Z then turn about the same line,
  // so many pairs of angles describe one rotation; for that reason the loop compares rotations,
  // not the angles themselves.
  const glm::vec3 cases[] = {{10, 20, 30}, {-30, 200, 45}, {89, 359, 1}, {270, 0, 0}, {90, 30, 0}};
  for (const auto& angles : cases) {
    const glm::quat q = EulerRotation(angles);
    const glm::vec3 back = EulerAngles(q);
    // The range is half open: a full turn has to come back as 0, not 360.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // The same rotation, whatever angles represent it.
    EXPECT_TRUE(Near(EulerRotation(back) * glm::vec3(1, 2, 3), q * glm::vec3(1, 2, 3), 1e-3f))
        << VectorText(angles);
  }
  // With X strictly between -90 and 90 the angles are unique within one turn, so here they can be
  // compared directly: -30 comes back as -30 + 360 = 330.
  EXPECT_TRUE(Near(EulerAngles(EulerRotation({-30, 200, 45})), {330, 200, 45}, 1e-3f));
}

class WorldTransformTest : public zt::testing::EngineTest {};

TEST_F(WorldTransformTest, WorldValuesUnderAMovedTurnedScaledParent) {
  auto parent = GameObject::Create("parent");
  parent->GetTransform().localPosition = {1, 0, 0};
  parent->GetTransform().localRotation = EulerRotation({0, 90, 0});
  parent->GetTransform().localScale = {2, 2, 2};
  auto child = GameObject::Create("child", parent);

  SetWorldPosition(*child, {1, 0, -2});
  // (1,0,-2) - (1,0,0) = (0,0,-2); undo Y 90 (x -> -z): (2,0,0); undo scale 2: (1,0,0).
  EXPECT_TRUE(Near(child->GetTransform().localPosition, {1, 0, 0}));
  EXPECT_TRUE(Near(WorldPosition(*child), {1, 0, -2}));

  // The parent is already turned by 90 about Y, so the child needs no local turn to face that way
  // in the world.
  SetWorldEulerAngles(*child, {0, 90, 0});
  EXPECT_TRUE(Near(EulerAngles(child->GetTransform().localRotation), {0, 0, 0}, 1e-3f));
  // The local rotation now has to undo the parent's turn before applying X 30; reading the world
  // angles back checks that the two combine properly.
  SetWorldEulerAngles(*child, {30, 0, 0});
  EXPECT_TRUE(Near(WorldEulerAngles(*child), {30, 0, 0}, 1e-3f));

  // Without a parent, local and world space are the same.
  auto root = GameObject::Create("root");
  SetWorldPosition(*root, {4, 5, 6});
  EXPECT_TRUE(Near(root->GetTransform().localPosition, {4, 5, 6}));
}

::testing::AssertionResult NearMatrix(const glm::mat4& actual, const glm::mat4& expected) {
  for (int c = 0; c < 4; ++c)
    if (!glm::all(glm::epsilonEqual(actual[c], expected[c], 1e-5f)))
      return ::testing::AssertionFailure() << "column " << c << " differs";
  return ::testing::AssertionSuccess();
}

TEST_F(WorldTransformTest, LocalEulerAnglesAndRotateFollowGlm) {
  auto object = GameObject::Create("o");
  SetLocalEulerAngles(*object, {30, 45, 60});
  // GLM takes the angles in the order Y, X, Z and in radians, so the object's (30, 45, 60) is
  // passed as 45, 30, 60.
  const glm::mat4 set = glm::eulerAngleYXZ(glm::radians(45.0f), glm::radians(30.0f), glm::radians(60.0f));
  EXPECT_TRUE(NearMatrix(glm::mat4_cast(object->GetTransform().localRotation), set));
  Rotate(*object, {0, 90, 0});
  // The new turn is multiplied on the right, so it is made about the object's own axes. On the
  // left it would be about the parent's axes and give another matrix.
  EXPECT_TRUE(NearMatrix(glm::mat4_cast(object->GetTransform().localRotation),
                         set * glm::eulerAngleY(glm::radians(90.0f))));
}

TEST_F(WorldTransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
  struct Case {
    bool worldPositionStays;
    glm::vec3 localPosition, localScale, worldPosition;
  };
  // Second case in numbers: 2 * (1, 2, 3) = (2, 4, 6), Z 90 turns it to (-4, 2, 6), and adding (5,
  // 0, 0) gives (1, 2, 6).
  const Case cases[] = {
      // (1,2,3) - (5,0,0) = (-4,2,3); undo Z 90: (2,4,3); undo scale 2: (1,2,1.5).
      {true, {1, 2, 1.5f}, glm::vec3(0.5f), {1, 2, 3}},
      // Local values stay; the world follows the parent: (5,0,0) + Z90(2 * (1,2,3)).
      {false, {1, 2, 3}, glm::vec3(1), {1, 2, 6}},
  };
  for (const auto& c : cases) {
    auto parent = GameObject::Create("parent");
    auto& t = parent->GetTransform();
    t.localPosition = {5, 0, 0};
    t.localRotation = EulerRotation({0, 0, 90});
    t.localScale = glm::vec3(2);
    // The child starts at the root, so the local position set next is also its world position
    // until it gets a parent.
    auto child = GameObject::Create("child");
    child->GetTransform().localPosition = {1, 2, 3};
    child->SetParent(parent, c.worldPositionStays);
    EXPECT_EQ(child->Parent(), parent);
    // This is a reference to the child's transform, not a copy, so it also shows the values after
    // the second SetParent below.
    const auto& local = child->GetTransform();
    EXPECT_TRUE(Near(local.localPosition, c.localPosition, 1e-5f)) << c.worldPositionStays;
    EXPECT_TRUE(Near(local.localScale, c.localScale, 1e-5f));
    EXPECT_TRUE(Near(WorldPosition(*child), c.worldPosition, 1e-5f));
    if (c.worldPositionStays) {
      // Works out the expected local position a second way, by taking the old world point through
      // the inverse of the parent's matrix.
      const glm::vec3 expected = glm::inverse(parent->LocalToWorld()) * glm::vec4(1, 2, 3, 1);
      EXPECT_TRUE(Near(local.localPosition, expected, 1e-5f));
      // The child was unturned before, so keeping its world placement means its world rotation
      // remains the identity although the parent is turned by 90.
      EXPECT_TRUE(NearMatrix(glm::mat4_cast(WorldRotation(*child)), glm::mat4(1.0f)));
    }
    // Back to the root keeping the world placement: the world values become the local ones.
    child->SetParent({}, true);
    EXPECT_TRUE(Near(local.localPosition, c.worldPosition, 1e-4f));
    // The parent's scale of 2 passes into the child: 0.5 becomes 1 in the first case, and 1
    // becomes 2 in the second.
    EXPECT_TRUE(Near(local.localScale, c.localScale * 2.0f, 1e-5f));
  }
}

TEST(VectorText, TwoDecimalsInvariant) {
  EXPECT_EQ(VectorText({1, -2.5f, 0}), "(1.00, -2.50, 0.00)");
  // 0.125 is exact in binary, so it is a true tie and shows that halves round away from zero: to
  // even would give 0.12. Thousands get no separator.
  EXPECT_EQ(VectorText({1234.5f, 0.004f, 0.125f}), "(1234.50, 0.00, 0.13)");
}

}  // namespace
}  // namespace zt::platform
