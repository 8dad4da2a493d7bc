// Camera maths against GLM: axes of a rotation, rays through pixels, the view volume, and the
// engine's vector rules.
#include <gtest/gtest.h>

#include <random>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_projection.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/epsilon.hpp>

#include "platform/engine/engine.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/euler.hpp"
#include "platform/scene/vector_math.hpp"
#include "platform/scene/world_transform.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float eps = 1e-5f) {
  if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << VectorText(actual) << " != " << VectorText(expected);
}

TEST(VectorRules, AxesOfTheMapCameraTilt) {
  // A turn of 55 degrees about x tips forward down by sin 55 = 0.819152 and leaves cos 55 =
  // 0.573576 along z. Right is the axis of the turn, so it stays put.
  glm::quat tilt = EulerRotation({55, 0, 0});
  EXPECT_TRUE(Near(Forward(tilt), {0, -0.819152f, 0.573576f}));
  EXPECT_TRUE(Near(Up(tilt), {0, 0.573576f, 0.819152f}));
  EXPECT_TRUE(Near(Right(tilt), {1, 0, 0}));
}

TEST(VectorRules, InverseOrZeroIsGlmsInverseButZeroForSingularMatrices) {
  // The uniform scale of 2 gives this matrix a determinant of 8, so it has a true inverse to
  // compare with.
  const glm::mat4 m =
      glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {1, 2, 3}), glm::radians(30.0f), {0, 1, 0}),
                 glm::vec3(2.0f));
  const glm::mat4 inverse = InverseOrZero(m);
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(glm::all(glm::epsilonEqual(inverse[c], glm::inverse(m)[c], 1e-5f)));
  // An ordinary inverse divides by the determinant, which would fill the result with infinities or
  // NaN here; the zero matrix is returned in its place.
  glm::mat4 flat(1.0f);
  flat[1][1] = 0.0f;  // squashes y: determinant 0
  EXPECT_EQ(InverseOrZero(flat), glm::mat4(0.0f));
  EXPECT_EQ(InverseOrZero(glm::mat4(0.0f)), glm::mat4(0.0f));
}

TEST(VectorRules, PointsTakeTheTranslationDirectionsDoNot) {
  // The quarter turn about z takes (1, 0, 0) to (0, 1, 0). Adding the translation (1, 2, 3) gives
  // the point (1, 3, 3), while the direction stays (0, 1, 0).
  glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), {1, 2, 3}), glm::radians(90.0f), {0, 0, 1});
  // GLM indexes by column, then row. With this entry a full 4x4 product would give the point (1,
  // 0, 0) a w of 5 + 1 = 6, and dividing by it would move the result.
  m[0][3] = 5.0f;  // a projective row the 3x4 product leaves out
  EXPECT_TRUE(Near(MultiplyPoint3x4(m, {1, 0, 0}), {1, 3, 3}));
  EXPECT_TRUE(Near(MultiplyPoint3x4(m, {0, 0, 0}), {1, 2, 3}));
  EXPECT_TRUE(Near(MultiplyVector(m, {1, 0, 0}), {0, 1, 0}));
  EXPECT_TRUE(Near(MultiplyVector(m, {0, 0, 2}), {0, 0, 2}));
}

TEST(VectorRules, EqualityNormalisingAndClamping) {
  // The two cases bracket the tolerance: vectors 0.000009 apart count as equal, vectors 0.00002
  // apart do not.
  EXPECT_TRUE(VectorsEqual(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.000009f)));
  EXPECT_FALSE(VectorsEqual(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.00002f)));
  // A length of 0.00001 is still treated as zero and yields the zero vector, whereas 0.00002 is
  // long enough to be scaled to unit length.
  EXPECT_EQ(Normalized(glm::vec3(0.00001f, 0, 0)), glm::vec3(0.0f));
  EXPECT_TRUE(Near(Normalized(glm::vec3(0.00002f, 0, 0)), {1, 0, 0}));
  EXPECT_EQ(Normalized(glm::vec2(0, 0)), glm::vec2(0.0f));
  struct Case {
    float value, min, max, expected;
  };
  for (const Case& c : {Case{5, 0, 1, 1}, Case{-5, 0, 1, 0}, Case{0.5f, 0, 1, 0.5f},
                        // crossed limits: the minimum wins whatever the value
                        Case{5, 3, 1, 3}, Case{-5, 3, 1, 3}, Case{2, 3, 1, 3}})
    EXPECT_EQ(Clamp(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Clamp01(-0.5f), 0.0f);
}

// Builds the engine's camera and an equivalent GLM view from the same position and rotation, so
// both describe one placement. A test that changes either member must do so before calling
// MakeCamera, because the camera's object takes the values at that moment.
class CameraRaysTest : public testing::EngineTest {
 protected:
  Handle<Camera> MakeCamera(bool orthographic) {
    auto object = GameObject::Create("cam");
    object->GetTransform().localPosition = position;
    object->GetTransform().localRotation = rotation;
    CameraSettings settings;
    settings.orthographic = orthographic;
    // The orthographic size is half the view's height, so the view spans 20 units from bottom to
    // top.
    settings.orthographicSize = 10;
    settings.fieldOfView = 40;
    settings.nearClipPlane = 0.5f;
    settings.farClipPlane = 200;
    return object->AddComponent<Camera>(settings);
  }
  // The engine's camera in GLM's terms: a left-handed view along forward.
  glm::mat4 View() const { return glm::lookAtLH(position, position + Forward(rotation), Up(rotation)); }
  // Being off the origin and turned about two axes, this placement makes a dropped translation or
  // a swapped axis show up in the results.
  glm::vec3 position{3, 40, -20};
  glm::quat rotation = EulerRotation({55, 20, 0});
};

TEST_F(CameraRaysTest, AspectIsTheScreensUntilSet) {
  auto camera = MakeCamera(true);
  EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920.0f);
  // The camera follows the screen even when the resolution changes after it was made; the aspect
  // set below then takes the screen's place.
  Screen::SetResolution(1920, 1080);
  EXPECT_FLOAT_EQ(camera->Aspect(), 1920.0f / 1080.0f);
  camera->SetAspect(2);
  EXPECT_EQ(camera->Aspect(), 2.0f);
}

TEST_F(CameraRaysTest, OrthographicCornerRaysStartOffTheCameraByTheHalfExtents) {
  auto camera = MakeCamera(true);
  const glm::vec3 right = Right(rotation), up = Up(rotation), forward = Forward(rotation);
  struct Corner {
    float x, y, across, along;
  };
  // Half the height is 10 and half the width is 10 * 1080 / 1920 = 5.625. Pixel (0, 0) is the
  // bottom left corner, hence -5.625 across and -10 along up, and the centre pixel (540, 960) has
  // no offset.
  for (const Corner& c :
       {Corner{0, 0, -5.625f, -10}, Corner{1080, 0, 5.625f, -10}, Corner{0, 1920, -5.625f, 10},
        Corner{1080, 1920, 5.625f, 10}, Corner{540, 960, 0, 0}}) {
    Ray ray = camera->ScreenPointToRay(c.x, c.y);
    // Rays begin on the near plane, 0.5 ahead of the camera, and not at the camera itself.
    EXPECT_TRUE(Near(ray.origin, position + right * c.across + up * c.along + forward * 0.5f, 1e-4f))
        << c.x << "," << c.y;
    EXPECT_TRUE(Near(ray.direction, forward));
  }
}

TEST_F(CameraRaysTest, PerspectiveRaysMatchUnprojection) {
  auto camera = MakeCamera(false);
  // The field of view is the vertical angle. The NO form maps depth to -1..1, which unProject
  // assumes by default, so window depth 0 below means the near plane and 1 the far plane.
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(40.0f), 1080.0f / 1920.0f, 0.5f, 200.0f);
  const glm::vec4 viewport(0, 0, 1080, 1920);
  for (glm::vec2 pixel :
       {glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(540, 960), glm::vec2(100, 1500)}) {
    glm::vec3 nearPoint = glm::unProject(glm::vec3(pixel, 0.0f), View(), projection, viewport);
    glm::vec3 farPoint = glm::unProject(glm::vec3(pixel, 1.0f), View(), projection, viewport);
    Ray ray = camera->ScreenPointToRay(pixel.x, pixel.y);
    EXPECT_TRUE(Near(ray.origin, nearPoint, 1e-4f)) << pixel.x << "," << pixel.y;
    // The near and far points of one pixel lie on the same line of sight, so their difference
    // gives the expected direction without using the camera's own maths.
    EXPECT_TRUE(Near(ray.direction, glm::normalize(farPoint - nearPoint), 1e-4f))
        << pixel.x << "," << pixel.y;
  }
}

TEST_F(CameraRaysTest, ViewPlanesClassifyPointsAsTheProjectionDoes) {
  struct Case {
    bool orthographic;
    glm::mat4 projection;
  };
  const float aspect = 1080.0f / 1920.0f;
  // Both projections use the values MakeCamera puts in its settings; change them together, or the
  // expected side of a point will no longer match the planes.
  const Case cases[] = {
      {false, glm::perspectiveLH_NO(glm::radians(40.0f), aspect, 0.5f, 200.0f)},
      {true, glm::orthoLH_NO(-10 * aspect, 10 * aspect, -10.0f, 10.0f, 0.5f, 200.0f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.orthographic ? "orthographic" : "perspective");
    auto camera = MakeCamera(k.orthographic);
    auto planes = camera->ViewPlanes();
    // A fixed seed repeats the same points from run to run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-120.0f, 120.0f);
    int inside = 0, outside = 0;
    for (int i = 0; i < 2000; ++i) {
      // Distances along forward run from -20 to 220, past the near plane at 0.5 and the far plane
      // at 200. Sideways the points reach 12 units for the orthographic view, beyond its half
      // extents of 5.625 and 10, and 36 for the perspective one.
      glm::vec3 p = position + Forward(rotation) * (spread(random) + 100.0f) +
                    Right(rotation) * (spread(random) * (k.orthographic ? 0.1f : 0.3f)) +
                    Up(rotation) * (spread(random) * (k.orthographic ? 0.1f : 0.3f));
      glm::vec4 clip = k.projection * View() * glm::vec4(p, 1.0f);
      // A point is in the volume when |x|, |y| and |z| in clip space are all below w, so the
      // margin is negative inside. With w = 1 and a largest coordinate of 0.5 it is -0.5.
      float margin = std::max({std::abs(clip.x), std::abs(clip.y), std::abs(clip.z)}) - clip.w;
      // In perspective w grows with distance, so the skipped band is scaled by it; the constant
      // keeps some band where w is close to 0.
      if (std::abs(margin) < 1e-2f * std::abs(clip.w) + 1e-3f) continue;  // too close to a side to tell
      bool expected = clip.w > 0 && margin < 0;
      bool actual = true;
      // The plane normals point into the volume: one negative distance is enough to put the point
      // outside.
      for (const Plane& plane : planes) actual = actual && plane.SignedDistance(p) >= 0;
      EXPECT_EQ(actual, expected) << VectorText(p);
      (expected ? inside : outside)++;
    }
    EXPECT_GT(inside, 30);  // the sample reaches both sides
    EXPECT_GT(outside, 30);
  }
}

}  // namespace
}  // namespace zt::platform
