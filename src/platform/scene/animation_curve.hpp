#pragma once
// A curve of keys (time, value, in-tangent, out-tangent), kept sorted by time. Between two keys it
// is a cubic Hermite with the tangents scaled by the segment's duration; before the first key and
// after the last it holds their values. Single precision, as the engine evaluates curves.
#include <initializer_list>
#include <optional>
#include <vector>

namespace zt::platform {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Inserts after any key of the same time.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }

  // None when the curve has no keys, so that callers choose their own fallback.
  std::optional<float> Evaluate(float time) const;

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace zt::platform
