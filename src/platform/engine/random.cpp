/*
 * Draws integers and floats from one Mersenne Twister, seeded from the random device on first use
 * or restarted by InitState.
 */
#include "platform/engine/random.hpp"

#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace zt::platform {

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
  // Equal ends return without a draw, so the sequence does not advance.
  if (min == max) return min;
  // A reversed range mirrors the exclusive end.
  const std::int64_t low = min < max ? min : static_cast<std::int64_t>(max) + 1;
  const std::int64_t high = min < max ? static_cast<std::int64_t>(max) - 1 : min;
  // Both ends are inclusive here: Range(2, 5) picks from 2 to 4, Range(5, 2) from 3 to 5.
  std::uniform_int_distribution<std::int64_t> pick(low, high);
  return static_cast<std::int32_t>(pick(Generator()));
}

float Random::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  // The distribution excludes its upper end, so the next float above max is passed to make max
  // reachable.
  std::uniform_real_distribution<float> pick(min,
                                             std::nextafter(max, std::numeric_limits<float>::infinity()));
  const float value = pick(Generator());
  return value > max ? max : value;
}

void Random::InitState(std::int32_t seed) {
  Generator().seed(static_cast<std::mt19937::result_type>(seed));
}

}  // namespace zt::platform
