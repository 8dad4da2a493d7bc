// The camera tuning asset: its defaults, a round trip through a bundle, missing fields, and
// documents refused with the reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "camera/camera_setting.hpp"
#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/builder.hpp"
#include "support/temp_dir.hpp"

namespace zt::camera {
namespace {

using ::testing::HasSubstr;

TEST(CameraSettingTest, DefaultsAreTheEditorsAndMissingFieldsTakeThem) {
  const CameraSetting d;
  EXPECT_EQ(d.TweenTime, 0.5f);
  EXPECT_EQ(d.TouchTweenTime, 0.5f);
  EXPECT_EQ(d.MoveSpeed, 2.0f);
  EXPECT_EQ(d.Threshold, 10.0f);
  EXPECT_EQ(d.ZoomFactor, 100.0f);
  EXPECT_EQ(d.ZoomSpeed, 2.0f);
  EXPECT_EQ(d.MaxRotation, glm::vec3(0));
  EXPECT_EQ(d.MinPosition, glm::vec3(0));
  EXPECT_EQ(d.MaxZoomSize, 10.0f);
  EXPECT_EQ(d.MinZoomSize, 3.0f);
  EXPECT_EQ(d.FocusHeight, 1.0f);
  // A curve that was not set is absent, which differs from a curve without keys.
  EXPECT_FALSE(d.TweenCurve || d.ZoomRotationCurve || d.ZoomPositionCurve);

  CameraSetting expected;
  expected.MoveSpeed = 5;
  expected.FocusHeight = 7;  // outside the editor's range: kept
  // The unknown member "Other" is skipped without an error, so a document may carry fields this
  // type does not have.
  EXPECT_EQ(DecodeCameraSetting(R"({"type": "CameraSetting", "MoveSpeed": 5, "FocusHeight": 7, "Other": 1})"),
            expected);
  // A null curve counts as a missing one.
  EXPECT_EQ(DecodeCameraSetting(R"({"type": "CameraSetting", "TweenCurve": null})"), CameraSetting{});
}

TEST(CameraSettingTest, RoundTripsThroughABundle) {
  CameraSetting s;
  // 0.1 has no exact binary form, so the equality below holds only if the text keeps enough digits
  // to restore the same float.
  s.TweenTime = 0.1f;
  s.Threshold = 12.5f;
  s.MaxRotation = {30, -15.5f, 0.25f};
  s.MinPosition = {-1, 2, -3};
  s.TweenCurve = platform::AnimationCurve{{0, 0, 1, 1}, {1, 1, 0, 0}};
  s.ZoomPositionCurve = platform::AnimationCurve{};  // a curve without keys stays a curve
  s.MinZoomSize = 2.75f;

  testing::TempDir dir;
  const std::string file = (dir.Path() / "camera").string();
  platform::BundleWriter("camera")
      .Add("settings/camera.asset", platform::TuningData("camera", EncodeCameraSetting(s)))
      .Write(file);
  auto bundle = platform::AssetBundle::LoadFromFile(file);
  ASSERT_TRUE(bundle);
  auto loaded = bundle->LoadAsset<platform::TuningData>("settings/camera.asset");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(DecodeCameraSetting(*loaded), s);
  // Encoding what was decoded gives the same text again, so repeated saves do not change a
  // document.
  EXPECT_EQ(EncodeCameraSetting(s), EncodeCameraSetting(DecodeCameraSetting(EncodeCameraSetting(s))));
}

TEST(CameraSettingTest, BadDocumentsAreRefusedWithTheReason) {
  struct Case {
    std::string document;
    std::string reason;
  };
  // The reasons name the field, and for vectors and curves the element at fault, as in
  // "MinRotation[2]". 1e300 fits a double but not a float. The nested arrays sit in an unknown
  // field, so the depth limit also covers members that are otherwise skipped.
  const Case cases[] = {
      {R"({"type": "GpuSkinAnimation"})", "GpuSkinAnimation"},
      {R"({"MoveSpeed": 1})", "type is missing"},
      {"[1, 2]", "an object expected"},
      {"{", "CameraSetting"},
      {R"({"type": "CameraSetting", "Threshold": "10"})", "Threshold"},
      {R"({"type": "CameraSetting", "Threshold": 1e300})", "float range"},
      {R"({"type": "CameraSetting", "MaxPosition": [1, 2]})", "MaxPosition"},
      {R"({"type": "CameraSetting", "MinRotation": [1, 2, true]})", "MinRotation[2]"},
      {R"({"type": "CameraSetting", "TweenCurve": [[0, 1, 0]]})", "TweenCurve[0]"},
      {R"({"type": "CameraSetting", "TweenCurve": 3})", "TweenCurve"},
      {R"({"type": "CameraSetting", "X": )" + std::string(200, '[') + std::string(200, ']') + "}", "deeper"},
  };
  for (const Case& c : cases) {
    // Only CameraSettingError is caught; another exception type fails the test. A document that is
    // read adds a failure without ending the loop, so the remaining cases still run.
    try {
      DecodeCameraSetting(c.document);
      ADD_FAILURE() << c.document << " was read";
    } catch (const CameraSettingError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.reason)) << c.document.substr(0, 60);
    }
  }

  std::string many = R"({"type": "CameraSetting", "ZoomRotationCurve": [)";
  // The loop runs up to and including the limit, which makes one key too many; all but the first
  // get a comma in front.
  for (std::size_t i = 0; i <= kMaxCurveKeys; ++i) many += std::string(i ? "," : "") + "[0, 0, 0, 0]";
  many += "]}";
  EXPECT_THROW(DecodeCameraSetting(many), CameraSettingError);
}

}  // namespace
}  // namespace zt::camera
