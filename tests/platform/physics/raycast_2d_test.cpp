// 2D boxes: their bounds under rotated and scaled objects, ray casts that start inside, skip one
// box or honour layers, and point tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/scene/euler.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected, float eps = 1e-5f) {
  // The tolerance is absolute and applies to x and y separately, so it suits coordinates of about
  // the size used here.
  if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ") != (" << expected.x << ", " << expected.y << ")";
}

class Raycast2DTest : public testing::EngineTest {
 protected:
  // The object has no parent and the collider no offset, so position is also the box's world
  // centre. The handle is the collider's; tests go through Owner() to change the object's layer,
  // rotation or active state.
  Handle<BoxCollider2D> Box(const char* name, glm::vec2 position, glm::vec2 size = glm::vec2(1.0f),
                            int layer = 0) {
    auto object = GameObject::Create(name);
    object->GetTransform().localPosition = {position, 0};
    object->SetLayer(layer);
    return object->AddComponent<BoxCollider2D>(glm::vec2(0.0f), size);
  }
};

TEST_F(Raycast2DTest, BoundsHoldTheTransformedCorners) {
  auto parent = GameObject::Create("parent");
  parent->GetTransform().localPosition = {1, 2, 5};
  // Uneven scale above a turned child shears the box, so its corners need the full matrix; a
  // separate position, rotation and scale could not describe them.
  parent->GetTransform().localScale = {2, 3, 1};
  auto object = GameObject::Create("box", parent);
  object->GetTransform().localRotation = EulerRotation({0, 0, 30});
  auto box = object->AddComponent<BoxCollider2D>(glm::vec2(0.5f, -0.25f), glm::vec2(1, 2));

  // GLM multiplies each step on the right, so a corner is first turned by the child's 30°, then
  // scaled and moved by the parent. The depth of 5 drops out when the result is cut to two axes.
  const glm::mat4 m = glm::rotate(glm::scale(glm::translate(glm::mat4(1.0f), {1, 2, 5}), {2, 3, 1}),
                                  glm::radians(30.0f), {0, 0, 1});
  // Start values far beyond the box, so that the first corner replaces both.
  glm::vec2 low(1e9f), high(-1e9f);
  // Offset plus and minus half the size: 0.5 ± 0.5 gives 0 and 1 on x, -0.25 ± 1 gives -1.25 and
  // 0.75 on y.
  for (glm::vec2 corner :
       {glm::vec2(0, -1.25f), glm::vec2(1, -1.25f), glm::vec2(1, 0.75f), glm::vec2(0, 0.75f)}) {
    const glm::vec2 world(m * glm::vec4(corner, 0, 1));
    low = glm::min(low, world);
    high = glm::max(high, world);
  }
  const Bounds2D bounds = box->Bounds();
  EXPECT_TRUE(Near(bounds.center, (low + high) * 0.5f));
  EXPECT_TRUE(Near(bounds.extents, (high - low) * 0.5f));
}

TEST_F(Raycast2DTest, SkipsLayersDistancesAndWhatTakesNoPart) {
  auto a = Box("a", {0, 0}, {4, 2});
  auto b = Box("b", {0, -10}, {4, 2});  // its top is 9 below a's centre
  const glm::vec2 down(0, -1);
  // An empty hits handle means a miss is expected, and distance is then not looked at. The cast is
  // stored as a function so that it runs inside the loop, under its case's trace.
  struct Case {
    const char* name;
    std::function<std::optional<RaycastHit2D>()> cast;
    Handle<BoxCollider2D> hits;
    float distance;
  };
  const Case cases[] = {
      {"from inside a",
       [&] {
         // A ray that starts within a box hits that box at distance 0.
         return Physics2D::Raycast({0, 0}, down);
       },
       a, 0},
      {"a skipped",
       [&] {
         return Physics2D::Raycast({0, 0}, down, kUnlimitedDistance, kDefaultRaycastLayers, a.Get());
       },
       b, 9},
      {"a skipped, 8 units",
       [&] {
         // b's top is 9 away, so a limit of 8 ends the ray before it.
         return Physics2D::Raycast({0, 0}, down, 8, kDefaultRaycastLayers, a.Get());
       },
       {},
       0},
      {"a skipped, b's layer masked",
       [&] {
         // ~1 clears bit 0, the bit of layer 0, which both boxes are on.
         return Physics2D::Raycast({0, 0}, down, kUnlimitedDistance, ~1, a.Get());
       },
       {},
       0},
      {"long direction",
       [&] {
         // Distance is in world units whatever the direction's length: from y = 5 to a's top at y
         // = 1 is 4, not 4/7.
         return Physics2D::Raycast({0, 5}, {0, -7});
       },
       a, 4},
      {"no direction",
       [&] {
         // A zero direction is a miss, not an error, although a lies straight below the start.
         return Physics2D::Raycast({0, 5}, {0, 0});
       },
       {},
       0},
      {"away",
       [&] {
         return Physics2D::Raycast({0, 5}, {0, 1});
       },
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = c.cast();
    ASSERT_EQ(hit.has_value(), static_cast<bool>(c.hits));
    if (!hit) continue;
    EXPECT_EQ(hit->collider, c.hits);
    EXPECT_FLOAT_EQ(hit->distance, c.distance);
  }
  // The table checks only collider and distance; this repeats its second case for the point and
  // the normal.
  auto hit = Physics2D::Raycast({0, 0}, down, kUnlimitedDistance, kDefaultRaycastLayers, a.Get());
  ASSERT_TRUE(hit);
  EXPECT_TRUE(Near(hit->point, {0, -9}));
  EXPECT_TRUE(Near(hit->normal, {0, 1}));

  // With a skipped, b is the only box left to hit. Each change to b is undone before the next, so
  // every miss has a single cause: the layer, the disabled collider, then the inactive object.
  b->Owner().SetLayer(kIgnoreRaycastLayer);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, down, kUnlimitedDistance, kDefaultRaycastLayers, a.Get()));
  b->Owner().SetLayer(0);
  b->SetEnabled(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, down, kUnlimitedDistance, kDefaultRaycastLayers, a.Get()));
  b->SetEnabled(true);
  b->Owner().SetActive(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, down, kUnlimitedDistance, kDefaultRaycastLayers, a.Get()));
}

TEST_F(Raycast2DTest, TurnedAndScaledBoxesMeetRaysAndPointsInTheirOwnSpace) {
  // Scaled 2 x 1 and turned 90°, a unit box stands 1 wide and 2 tall.
  auto object = GameObject::Create("tall");
  // Scale acts before rotation, so the doubled side lies along the box's own x and then turns to
  // world y. The box spans -0.5 to 0.5 on x and -1 to 1 on y.
  object->GetTransform().localScale = {2, 1, 1};
  object->GetTransform().localRotation = EulerRotation({0, 0, 90});
  auto box = object->AddComponent<BoxCollider2D>();

  // At height 0.9 the ray passes just under the top edge and meets the side at x = -0.5, 4.5 from
  // its start. The one at 1.1 below passes over the box.
  auto side = Physics2D::Raycast({-5, 0.9f}, {1, 0});
  ASSERT_TRUE(side);
  EXPECT_FLOAT_EQ(side->distance, 4.5f);
  EXPECT_TRUE(Near(side->normal, {-1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({-5, 1.1f}, {1, 0}));
  // x = 0.4 is within the half width of 0.5, and the top at y = 1 is 4 below the start.
  auto top = Physics2D::Raycast({0.4f, 5}, {0, -1});
  ASSERT_TRUE(top);
  EXPECT_FLOAT_EQ(top->distance, 4.0f);
  EXPECT_TRUE(Near(top->normal, {0, 1}));

  struct Point {
    glm::vec2 p;
    bool inside;
  };
  // The first point is a corner of the box: the border counts as inside.
  for (const Point& c :
       {Point{{0.5f, 1}, true}, Point{{0, 0}, true}, Point{{0.6f, 0}, false}, Point{{0, -1.1f}, false}})
    EXPECT_EQ(box->OverlapPoint(c.p), c.inside) << c.p.x << ", " << c.p.y;

  // A diamond: the point (0.6, 0.6) lies inside its bounds but outside the box.
  auto diamond = Box("diamond", {10, 0});
  // Turned by 45°, the unit box reaches about 0.707 from its centre along each axis. A point is
  // inside while its x and y distances add up to no more than that: 0.6 + 0 is, 0.6 + 0.6 is not.
  diamond->Owner().GetTransform().localRotation = EulerRotation({0, 0, 45});
  EXPECT_TRUE(diamond->OverlapPoint({10.6f, 0}));
  EXPECT_FALSE(diamond->OverlapPoint({10.6f, 0.6f}));
  // Comparing the whole list also proves that the tall box at the origin is not reported.
  EXPECT_EQ(Physics2D::OverlapPointAll({10.6f, 0}), std::vector<Handle<BoxCollider2D>>{diamond});
  EXPECT_TRUE(Physics2D::OverlapPointAll({10.6f, 0}, ~1).empty());

  // A zero scale leaves no inverse matrix to take rays and points into the box's own space. The
  // diamond at x = 10 is clear of this ray, so it cannot cause a hit.
  object->GetTransform().localScale = {0, 1, 1};  // flattened: takes no part
  EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}));
  EXPECT_FALSE(box->OverlapPoint({0, 0}));
}

}  // namespace
}  // namespace zt::platform
