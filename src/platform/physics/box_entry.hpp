#pragma once
// Where a ray enters a centred box, in the box's own space; shared by the 3D and 2D casts.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zt::platform {

struct BoxEntry {
  float distance;  // along the ray's direction
  int axis;        // the face's axis
};

// `o` and `d` are the ray in box space, `half` the box's half sizes. None when the ray misses,
// starts inside on no entering face, or enters behind its origin or past `maxDistance`.
template <glm::length_t N>
std::optional<BoxEntry> EnterBox(const glm::vec<N, float>& o, const glm::vec<N, float>& d,
                                 const glm::vec<N, float>& half, float maxDistance) {
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int i = 0; i < static_cast<int>(N); ++i) {
    if (d[i] == 0.0f) {
      if (std::abs(o[i]) > half[i]) return std::nullopt;  // parallel and outside this slab
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i];
    float t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
    }
    leave = std::min(leave, t2);
  }
  if (enterAxis < 0 || enter > leave || enter < 0.0f || enter > maxDistance) return std::nullopt;
  return BoxEntry{enter, enterAxis};
}

}  // namespace zt::platform
