/*
 * Feeds JSON fields to the builders that AddPhysicsComponentBuilders registers and checks the
 * colliders they make. Each test fills its own registry, looks one builder up by type name and
 * runs it on full fields, on an empty object that must give the defaults, and on a field of the
 * wrong kind that must throw FieldKindError.
 */
#include "platform/physics/physics_builders.hpp"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class PhysicsBuildersTest : public zt::testing::EngineTest {};

TEST_F(PhysicsBuildersTest, BoxCollidersTakeTheirCentreAndSize) {
  ComponentBuilders builders;
  AddPhysicsComponentBuilders(builders);
  const auto& build = *builders.Find("BoxCollider");
  // The JSON library reads a list of pairs that start with a string as an object, and the inner
  // number lists as arrays.
  auto box = build(ComponentFields({{"center", {1, 2, 3}}, {"size", {4, 5, 6}}}, {}));
  // Casting to a reference throws std::bad_cast for any other type, so this also checks which
  // component was built.
  EXPECT_EQ(dynamic_cast<BoxCollider&>(*box).Center(), glm::vec3(1, 2, 3));
  EXPECT_EQ(dynamic_cast<BoxCollider&>(*box).Size(), glm::vec3(4, 5, 6));
  auto plain = build(ComponentFields(nlohmann::json::object(), {}));
  EXPECT_EQ(dynamic_cast<BoxCollider&>(*plain).Size(), glm::vec3(1));
  // A single number is refused instead of being spread over the axes: 2 does not become (2, 2, 2).
  EXPECT_THROW(build(ComponentFields({{"size", 2}}, {})), FieldKindError);
}

TEST_F(PhysicsBuildersTest, TwoDBoxesTakeTheirOffsetAndSize) {
  ComponentBuilders builders;
  AddPhysicsComponentBuilders(builders);
  const auto& build = *builders.Find("BoxCollider2D");
  auto box = build(ComponentFields({{"offset", {1, 2}}, {"size", {4, 5}}}, {}));
  EXPECT_EQ(dynamic_cast<BoxCollider2D&>(*box).Offset(), glm::vec2(1, 2));
  EXPECT_EQ(dynamic_cast<BoxCollider2D&>(*box).Size(), glm::vec2(4, 5));
  auto plain = build(ComponentFields(nlohmann::json::object(), {}));
  EXPECT_EQ(dynamic_cast<BoxCollider2D&>(*plain).Size(), glm::vec2(1));
  EXPECT_EQ(dynamic_cast<BoxCollider2D&>(*plain).Offset(), glm::vec2(0));
  // One number too many, a bare number in place of a pair, and text inside a pair.
  for (const char* bad : {R"({"size": [1, 2, 3]})", R"({"offset": 2})", R"({"size": [1, "a"]})"})
    EXPECT_THROW(build(ComponentFields(nlohmann::json::parse(bad), {})), FieldKindError) << bad;
}

TEST_F(PhysicsBuildersTest, SpheresTakeTheirCentreAndRadius) {
  ComponentBuilders builders;
  AddPhysicsComponentBuilders(builders);
  const auto& build = *builders.Find("SphereCollider");
  auto sphere = build(ComponentFields({{"center", {1, 2, 3}}, {"radius", 2.5}}, {}));
  EXPECT_EQ(dynamic_cast<SphereCollider&>(*sphere).Center(), glm::vec3(1, 2, 3));
  EXPECT_EQ(dynamic_cast<SphereCollider&>(*sphere).Radius(), 2.5f);
  auto plain = build(ComponentFields(nlohmann::json::object(), {}));
  EXPECT_EQ(dynamic_cast<SphereCollider&>(*plain).Radius(), 0.5f);  // the engine's default
  EXPECT_THROW(build(ComponentFields({{"radius", "big"}}, {})), FieldKindError);
}

}  // namespace
}  // namespace zt::platform
