/*
 * Evaluates a keyed curve by finding the segment around a time and blending its two ends. The
 * constructor and AddKey keep the keys in time order, which the binary searches depend on.
 */
#include "platform/scene/animation_curve.hpp"

#include <algorithm>

namespace zt::platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys of equal time keep their given order, in line with AddKey.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(Keyframe key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

std::optional<float> AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return std::nullopt;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN holds the first value too
  if (time >= keys_.back().time) return keys_.back().value;
  // The two returns above guarantee a key on each side, so both next - 1 and next are valid.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;  // above 0: `time` lies strictly after a and before b
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, hence the dt. Keys (0, 0) and (2, 10) with flat tangents
  // give 0.15625 * 10 = 1.5625 at time 0.5.
  return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}

}  // namespace zt::platform
