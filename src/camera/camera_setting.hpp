#pragma once
// CameraSetting: editor-made camera tuning. It is game data stored as a tuning-data asset holding
// a JSON document {"type": "CameraSetting", the fields by their names}; curves are lists of
// [time, value, in-tangent, out-tangent] (null or absent: no curve), 3-vectors [x, y, z]. Missing
// fields take the defaults below; the editor's ranges are not checked on reading.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/assets/asset_types.hpp"
#include "platform/scene/animation_curve.hpp"
#include "util/errors.hpp"

namespace zt::camera {

inline constexpr std::string_view kCameraSettingType = "CameraSetting";
// The most keys one curve may hold.
inline constexpr std::size_t kMaxCurveKeys = 1024;

struct CameraSetting {
  float TweenTime = 0.5f;       // editor range 0.1 to 1
  float TouchTweenTime = 0.5f;  // editor range 0.1 to 1
  float MoveSpeed = 2.0f;
  float Threshold = 10.0f;
  std::optional<platform::AnimationCurve> TweenCurve;
  float ZoomFactor = 100.0f;
  float ZoomSpeed = 2.0f;
  glm::vec3 MaxRotation{0.0f};
  glm::vec3 MinRotation{0.0f};
  std::optional<platform::AnimationCurve> ZoomRotationCurve;
  glm::vec3 MaxPosition{0.0f};
  glm::vec3 MinPosition{0.0f};
  std::optional<platform::AnimationCurve> ZoomPositionCurve;
  float MaxZoomSize = 10.0f;
  float MinZoomSize = 3.0f;
  float FocusHeight = 1.0f;  // editor range 0.1 to 1
  bool operator==(const CameraSetting&) const = default;
};

// A document that is not a camera setting, or one with a field of the wrong shape.
struct CameraSettingError : util::DataFormatError {
  using util::DataFormatError::DataFormatError;
};

std::string EncodeCameraSetting(const CameraSetting& setting);
// Throws CameraSettingError, naming the type of a document of another type or the bad field.
CameraSetting DecodeCameraSetting(std::string_view document);
inline CameraSetting DecodeCameraSetting(const platform::TuningData& asset) {
  return DecodeCameraSetting(asset.Data());
}

}  // namespace zt::camera
