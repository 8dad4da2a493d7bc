// The culling service against a GLM frustum test: visibility from the six planes of the main
// camera's view volume, distance bands from the reference point, one event per change.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/render/culling_group.hpp"
#include "platform/scene/camera.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

// Width over height. At depth 10 a 60° view is about 5.77 high and 3.25 wide to each side of its
// axis.
constexpr float kAspect = 0.5625f;

// Planes pulled out of the projection matrix (rows combined), left-handed view along +Z.
bool GlmSeesSphere(glm::vec3 centre, float radius) {
  // GLM stores columns, so the transpose makes p[i] a row. No view matrix is applied: centres
  // count as camera space, which fits a camera at the origin facing +Z. The fixture sets only the
  // aspect, so the angle and both depth limits here must match those of the main camera.
  const glm::mat4 p = glm::transpose(glm::perspectiveLH_NO(glm::radians(60.0f), kAspect, 0.3f, 1000.0f));
  const std::array<glm::vec4, 6> planes = {p[3] + p[0], p[3] - p[0], p[3] + p[1],
                                           p[3] - p[1], p[3] + p[2], p[3] - p[2]};
  for (const auto& plane : planes) {
    const float length = glm::length(glm::vec3(plane));
    // The planes are not of unit length; dividing by it gives a true distance. A sphere is
    // rejected only when it lies wholly outside one plane, so one that straddles a plane counts as
    // visible.
    if ((glm::dot(glm::vec3(plane), centre) + plane.w) / length < -radius) return false;
  }
  return true;
}

class CullingGroupTest : public zt::testing::EngineTest {
 protected:
  // Bands are measured from the camera's own object, and each event is appended to events_, so
  // tests can count reports and read them in order.
  CullingGroupTest() {
    camera_ = CreateMainCamera();
    camera_->SetAspect(kAspect);
    group_.SetTargetCamera(camera_);
    group_.SetDistanceReferencePoint(HandleOf(camera_->Owner()));
    group_.SetBoundingDistances({10, 20, 40});
    group_.SetStateChanged([this](const CullingGroupEvent& e) { events_.push_back(e); });
  }

  void Watch(std::vector<glm::vec3> centres) {
    spheres_.clear();
    for (glm::vec3 c : centres) spheres_.push_back({c, 1.0f});
    // The group reads spheres_ itself at each step, not a copy, which is why a test can move a
    // sphere in place. Hand the vector over only once it is filled, and set the count as well, as
    // it is kept apart from the spheres.
    group_.SetBoundingSpheres(spheres_);
    group_.SetBoundingSphereCount(static_cast<int>(spheres_.size()));
  }

  Handle<Camera> camera_;
  CullingGroup group_;
  std::vector<BoundingSphere> spheres_;
  std::vector<CullingGroupEvent> events_;
};

TEST_F(CullingGroupTest, VisibilityAgreesWithTheGlmFrustum) {
  // With radius 1 the side plane is about 0.71 from the centre at x = 4, so that sphere still
  // reaches into view; at x = 5 it is about 1.67 and the sphere is out. At y = 7 the upper plane
  // is about 1.06 away, just too far.
  const struct {
    glm::vec3 centre;
    bool visible;
  } cases[] = {{{4, 0, 10}, true}, {{5, 0, 10}, false}, {{0, 7, 10}, false}, {{0, 0, 1002}, false},
               {{0, 0, 5}, true},  {{-4, 0, 10}, true}, {{0, 0, -2}, false}};
  std::vector<glm::vec3> centres;
  for (const auto& c : cases) centres.push_back(c.centre);
  Watch(centres);
  Step();
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    // Checking the table against GLM too shows whether a failure lies in the expected value or in
    // the group.
    EXPECT_EQ(GlmSeesSphere(cases[i].centre, 1.0f), cases[i].visible) << i;
    EXPECT_EQ(group_.IsVisible(i), cases[i].visible) << i;
  }
}

TEST_F(CullingGroupTest, BandsCountTheLimitsAtOrBelowTheDistanceToTheSurface) {
  // Less the radius of 1, the distances are 4, 10, 24, 44 and -0.5, against limits of 10, 20 and
  // 40. Exactly 10 already counts as band 1, and a camera inside the sphere gives band 0.
  Watch({{0, 0, 5}, {0, 0, 11}, {0, 0, 25}, {0, 0, 45}, {0, 0, 0.5f}});
  Step();
  const int expected[] = {0, 1, 2, 3, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(group_.GetDistance(i), expected[i]) << i;
}

TEST_F(CullingGroupTest, OneEventPerChangeFromInvisibleInBandZero) {
  Watch({{0, 0, 5}, {0, 0, 45}});
  // Before the first step nothing is computed, so a sphere reads as invisible and in band 0; the
  // first events are measured against that state.
  EXPECT_FALSE(group_.IsVisible(0));
  EXPECT_EQ(group_.GetDistance(1), 0);
  Step();
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0].index, 0);
  EXPECT_TRUE(events_[0].isVisible);
  EXPECT_FALSE(events_[0].wasVisible);
  EXPECT_EQ(events_[0].currentDistance, 0);
  // This sphere became visible and changed band in the same step, yet gives one event.
  EXPECT_EQ(events_[1].currentDistance, 3);
  EXPECT_EQ(events_[1].previousDistance, 0);

  Step(3);  // nothing changed
  EXPECT_EQ(events_.size(), 2u);

  // At depth 45 the view is about 14.6 wide to each side, so x = 20 is outside. The surface is
  // about 48.2 away, still past the limit of 40.
  spheres_[1].position = {20, 0, 45};  // out of view, same band
  Step();
  ASSERT_EQ(events_.size(), 3u);
  EXPECT_EQ(events_[2].index, 1);
  EXPECT_FALSE(events_[2].isVisible);
  EXPECT_TRUE(events_[2].wasVisible);
  EXPECT_EQ(events_[2].currentDistance, events_[2].previousDistance);
}

TEST_F(CullingGroupTest, ReadsTheSpheresLastHandedUpToTheCount) {
  Watch({{0, 0, 5}, {0, 0, 5}});
  // Two spheres were handed over, but only index 0 is now followed; index 1 is out of range even
  // for reading.
  group_.SetBoundingSphereCount(1);
  Step();
  EXPECT_EQ(events_.size(), 1u);
  EXPECT_THROW(group_.IsVisible(1), std::out_of_range);
  // The count may not exceed the two spheres handed over.
  EXPECT_THROW(group_.SetBoundingSphereCount(3), std::out_of_range);
  EXPECT_THROW(group_.SetBoundingSphereCount(-1), std::out_of_range);

  // The count of 1 stays in force and index 0 keeps its earlier state, so the new sphere is
  // reported as a change from band 0 to 3.
  const std::vector<BoundingSphere> moved = {{{0, 0, 45}, 1.0f}};
  group_.SetBoundingSpheres(moved);
  Step();
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[1].currentDistance, 3);
}

TEST_F(CullingGroupTest, ReportsNothingWithoutACameraOrOnceDisposed) {
  Watch({{0, 0, 5}});
  group_.SetTargetCamera({});
  Step();
  EXPECT_TRUE(events_.empty());

  // The camera is put back first, so the silence that follows can only come from Dispose. The
  // second call must do nothing.
  group_.SetTargetCamera(camera_);
  group_.Dispose();
  group_.Dispose();
  Step();
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(group_.Disposed());
}

// At 45 this sphere would be in band 3 with a reference point. Visibility depends on the camera
// alone and still works.
TEST_F(CullingGroupTest, WithoutAReferencePointEveryBandIsZero) {
  group_.SetDistanceReferencePoint({});
  Watch({{0, 0, 45}});
  Step();
  EXPECT_TRUE(group_.IsVisible(0));
  EXPECT_EQ(group_.GetDistance(0), 0);
}

}  // namespace
}  // namespace zt::platform
