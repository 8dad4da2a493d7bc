#pragma once
// The engine's random generator: one process-wide sequence that every draw shares, so one seed
// drives them all. Main thread only.
#include <cstdint>

namespace zt::platform {

class Random {
 public:
  // From min (included) to max (excluded); a reversed range gives a value from (max, min]; equal
  // ends give min.
  static std::int32_t Range(std::int32_t min, std::int32_t max);
  // From min to max, both included; the ends may come in either order.
  static float Range(float min, float max);
  // Restarts the sequence: the same seed gives the same draws.
  static void InitState(std::int32_t seed);
};

}  // namespace zt::platform
