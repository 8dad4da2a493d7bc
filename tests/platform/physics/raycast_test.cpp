// Ray casts against boxes: distance and layer limits, nearest hit, boxes under rotated and scaled
// objects, rays from inside, flat boxes and boxes that take no part.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/euler.hpp"
#include "platform/scene/world_transform.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
  if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << VectorText(actual) << " != " << VectorText(expected);
}

class RaycastTest : public testing::EngineTest {
 protected:
  Handle<BoxCollider> Box(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                          int layer = 0) {
    auto object = GameObject::Create(name);
    object->GetTransform().localPosition = position;
    object->SetLayer(layer);
    return object->AddComponent<BoxCollider>(glm::vec3(0.0f), size);
  }
  const Ray forward{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(RaycastTest, DistanceAndLayerLimits) {
  auto far = Box("far", {0, 0, 11.5f});  // its face is 11 units away
  struct Case {
    const char* name;
    std::function<std::optional<RaycastHit>()> cast;
    bool hits;
  };
  const Case cases[] = {
      {"unlimited", [&] { return Physics::Raycast(forward); }, true},
      {"ten units", [&] { return Physics::Raycast(forward, 10, kAllLayers); }, false},
      {"eleven units", [&] { return Physics::Raycast(forward, 11, kAllLayers); }, true},
      {"mask without its layer", [&] { return Physics::Raycast(forward, kUnlimitedDistance, ~1); }, false},
      {"backwards",
       [&] {
         return Physics::Raycast({{0, 0, 0}, {0, 0, -1}});
       },
       false},
      {"no direction",
       [&] {
         return Physics::Raycast({{0, 0, 0}, {0, 0, 0}});
       },
       false},
  };
  for (const Case& c : cases) {
    auto hit = c.cast();
    EXPECT_EQ(hit.has_value(), c.hits) << c.name;
    if (hit) {
      EXPECT_FLOAT_EQ(hit->distance, 11.0f) << c.name;
      EXPECT_TRUE(Near(hit->point, {0, 0, 11})) << c.name;
      EXPECT_TRUE(Near(hit->normal, {0, 0, -1})) << c.name;
      EXPECT_EQ(hit->collider, far) << c.name;
    }
  }
  far->Owner().SetLayer(kIgnoreRaycastLayer);
  EXPECT_FALSE(Physics::Raycast(forward));
  EXPECT_TRUE(Physics::Raycast(forward, kUnlimitedDistance, kAllLayers));
}

TEST_F(RaycastTest, TheNearestTakingPartWins) {
  auto back = Box("back", {0, 0, 20});
  auto front = Box("front", {0, 0, 10});
  auto off = Box("off", {0, 0, 5});
  off->SetEnabled(false);
  auto hidden = Box("hidden", {0, 0, 6});
  hidden->Owner().SetActive(false);
  auto around = Box("around", {0, 0, 0}, glm::vec3(2.0f));  // the ray starts inside it
  auto flat = Box("flat", {0, 0, 15}, {4, 4, 0});

  auto hit = Physics::Raycast(forward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, front);
  DestroyImmediate(front->Owner());
  hit = Physics::Raycast(forward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, flat);
  EXPECT_FLOAT_EQ(hit->distance, 15.0f);
  EXPECT_TRUE(Near(hit->normal, {0, 0, -1}));
}

TEST_F(RaycastTest, BoxesUnderRotatedAndScaledObjects) {
  struct Case {
    const char* name;
    glm::vec3 euler, scale, center, size;
    Ray ray;
    float distance;  // negative: a miss
    glm::vec3 normal;
  };
  const float s = 0.70710678f;
  const Case cases[] = {
      // A unit cube turned 45° about y shows an edge; a ray just left of it meets the face turned
      // to -x and -z, 0.1 behind the half diagonal.
      {"edge on",
       {0, 45, 0},
       {1, 1, 1},
       {0, 0, 0},
       {1, 1, 1},
       {{-0.1f, 0, -5}, {0, 0, 1}},
       5.1f - s,
       {-s, 0, -s}},
      // Scaled 4 along x: hit from the side at x = -2.
      {"stretched", {0, 0, 0}, {4, 1, 1}, {0, 0, 0}, {1, 1, 1}, {{-10, 0, 0}, {1, 0, 0}}, 8, {-1, 0, 0}},
      // The centre is scaled with the object: centre 1 on x under scale 3 sits at x = 3.
      {"moved centre", {0, 0, 0}, {3, 3, 3}, {1, 0, 0}, {1, 1, 1}, {{3, 10, 0}, {0, -1, 0}}, 8.5f, {0, 1, 0}},
      // Turned 90° about x, the box's 4-long z side stands along y.
      {"turned tall",
       {90, 0, 0},
       {1, 1, 1},
       {0, 0, 0},
       {1, 1, 4},
       {{0, 1.9f, -5}, {0, 0, 1}},
       4.5f,
       {0, 0, -1}},
      {"turned tall, above it",
       {90, 0, 0},
       {1, 1, 1},
       {0, 0, 0},
       {1, 1, 4},
       {{0, 2.1f, -5}, {0, 0, 1}},
       -1,
       {}},
      {"flattened by its scale", {0, 0, 0}, {1, 0, 1}, {0, 0, 0}, {1, 1, 1}, {{0, 0, -5}, {0, 0, 1}}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = GameObject::Create(c.name);
    object->GetTransform().localRotation = EulerRotation(c.euler);
    object->GetTransform().localScale = c.scale;
    object->AddComponent<BoxCollider>(c.center, c.size);
    auto hit = Physics::Raycast(c.ray);
    EXPECT_EQ(hit.has_value(), c.distance >= 0);
    if (hit && c.distance >= 0) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
      EXPECT_TRUE(Near(hit->point, c.ray.GetPoint(c.distance)));
      EXPECT_TRUE(Near(hit->normal, c.normal));
    }
    DestroyImmediate(*object);
  }
}

}  // namespace
}  // namespace zt::platform
