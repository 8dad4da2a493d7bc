// Curves: the damping curve's values between and outside its keys, against GLM's Hermite with the
// tangents scaled by each segment's duration, and curves of one or no key.
#define GLM_ENABLE_EXPERIMENTAL
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtx/spline.hpp>

#include "platform/scene/animation_curve.hpp"

namespace zt::platform {
namespace {

const AnimationCurve kDamp{{0, 1, 0, 0}, {0.7f, 0.9f, -0.5f, -0.5f}, {1, 0.01f, -0.85f, -0.85f}};

float GlmHermite(const AnimationCurve& curve, float t) {
  const auto& k = curve.Keys();
  std::size_t i = 1;
  while (k[i].time < t) ++i;
  const Keyframe& a = k[i - 1];
  const Keyframe& b = k[i];
  const float dt = b.time - a.time;
  return glm::hermite(glm::vec1(a.value), glm::vec1(a.outTangent * dt), glm::vec1(b.value),
                      glm::vec1(b.inTangent * dt), (t - a.time) / dt)
      .x;
}

TEST(AnimationCurveTest, TheDampingCurveBetweenAndOutsideItsKeys) {
  struct Case {
    float t, expected;
  };
  const Case cases[] = {{0, 1},       {0.25f, 0.999544f}, {0.35f, 0.99375f}, {0.5f, 0.9708455f},
                        {0.7f, 0.9f}, {0.85f, 0.468125f}, {0.9f, 0.267407f}, {1, 0.01f},
                        {-3, 1},      {1.5f, 0.01f}};
  for (const Case& c : cases) {
    auto v = kDamp.Evaluate(c.t);
    ASSERT_TRUE(v) << c.t;
    EXPECT_NEAR(*v, c.expected, 1e-6f) << c.t;
    if (c.t > 0 && c.t < 1) {
      EXPECT_NEAR(*v, GlmHermite(kDamp, c.t), 1e-6f) << c.t;
    }
  }
  EXPECT_EQ(kDamp.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndFewKeysEvaluateSafely) {
  AnimationCurve curve;
  EXPECT_FALSE(curve.Evaluate(0.5f));
  curve.AddKey({2, 5, 0, 0});
  for (float t : {-1.0f, 2.0f, 9.0f}) EXPECT_EQ(curve.Evaluate(t), 5.0f) << t;

  // Keys given out of order are sorted; a straight line from tangents that match its slope.
  AnimationCurve line{{1, 3, 2, 2}, {0, 1, 2, 2}};
  EXPECT_EQ(line.Keys()[0].time, 0.0f);
  for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(*line.Evaluate(t), 1 + 2 * t, 1e-6f) << t;
  line.AddKey({0.5f, 7, 0, 0});
  EXPECT_EQ(line.Keys()[1].value, 7.0f);
  EXPECT_EQ(line.Evaluate(0.5f), 7.0f);

  // Two keys at one time: no division by a zero duration.
  AnimationCurve step{{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 4, 0, 0}, {2, 4, 0, 0}};
  for (float t : {0.5f, 1.0f, 1.5f}) EXPECT_TRUE(std::isfinite(*step.Evaluate(t))) << t;
  EXPECT_EQ(step.Evaluate(1.5f), 4.0f);
}

}  // namespace
}  // namespace zt::platform
