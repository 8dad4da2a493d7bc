// Ray casts against spheres: the entry point and normal, scale, rays from inside or passing by,
// and the nearest of a sphere and a box.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/physics/physics.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

class SphereRaycastTest : public testing::EngineTest {
 protected:
  // The collider's own centre stays at zero, so position is the sphere's world centre whatever the
  // scale.
  Handle<SphereCollider> Sphere(const char* name, glm::vec3 position, float radius,
                                glm::vec3 scale = glm::vec3(1)) {
    auto object = GameObject::Create(name);
    object->GetTransform().localPosition = position;
    object->GetTransform().localScale = scale;
    return object->AddComponent<SphereCollider>(glm::vec3(0.0f), radius);
  }
};

TEST_F(SphereRaycastTest, HitsWhereTheRayEntersTheScaledSphere) {
  // An empty distance means that the ray must miss.
  struct Case {
    const char* name;
    glm::vec3 position;
    float radius;
    glm::vec3 scale;
    Ray ray;
    std::optional<float> distance;
  };
  // The entry point is the centre's distance less the radius: 10 - 1 = 9. Under uneven scale the
  // shape stays a sphere and the largest axis sets its radius, so scale (1, 3, 0.5) gives 10 - 3 =
  // 7. A ray that starts inside finds nothing, and the last sphere begins at 199, beyond the limit
  // of 100 used below.
  const Case cases[] = {
      {"ahead", {0, 0, 10}, 1, glm::vec3(1), {{0, 0, 0}, {0, 0, 1}}, 9.0f},
      {"largest scale axis", {0, 0, 10}, 1, {1, 3, 0.5f}, {{0, 0, 0}, {0, 0, 1}}, 7.0f},
      {"grazing past", {0, 2, 10}, 1, glm::vec3(1), {{0, 0, 0}, {0, 0, 1}}, std::nullopt},
      {"behind", {0, 0, -10}, 1, glm::vec3(1), {{0, 0, 0}, {0, 0, 1}}, std::nullopt},
      {"from inside", {0, 0, 0.5f}, 1, glm::vec3(1), {{0, 0, 0}, {0, 0, 1}}, std::nullopt},
      {"past the limit", {0, 0, 200}, 1, glm::vec3(1), {{0, 0, 0}, {0, 0, 1}}, std::nullopt},
  };
  for (const Case& c : cases) {
    auto sphere = Sphere(c.name, c.position, c.radius, c.scale);
    auto hit = Physics::Raycast(c.ray, 100);
    ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.name;
    if (hit) {
      EXPECT_NEAR(hit->distance, *c.distance, 1e-4f) << c.name;
      // The spheres that are hit are centred on the ray, so the normal points straight back along
      // it.
      EXPECT_TRUE(glm::all(glm::epsilonEqual(hit->normal, glm::vec3(0, 0, -1), 1e-4f))) << c.name;
      EXPECT_EQ(hit->collider, sphere);
    }
    // A sphere left behind would be found by later cases: the first one would turn "grazing past"
    // into a hit.
    DestroyImmediate(sphere->Owner());
  }
}

// The box's face is at 4.5 and the sphere's surface at 7. Removing the nearer one each time, first
// by its object and then by its component, uncovers what lies behind it.
TEST_F(SphereRaycastTest, TheNearestOfSpheresAndBoxesWins) {
  auto box = GameObject::Create("box");
  box->GetTransform().localPosition = {0, 0, 5};
  auto boxCollider = box->AddComponent<BoxCollider>();
  auto sphere = Sphere("sphere", {0, 0, 8}, 1);
  const Ray forward{{0, 0, 0}, {0, 0, 1}};
  EXPECT_EQ(Physics::Raycast(forward)->collider, boxCollider);
  box->SetActive(false);
  EXPECT_EQ(Physics::Raycast(forward)->collider, sphere);
  sphere->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(forward).has_value());
}

}  // namespace
}  // namespace zt::platform
