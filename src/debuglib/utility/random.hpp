#pragma once
// The shared random generator, with .NET's ranges: GetRandom() in [0, INT_MAX), GetRandom(max) in
// [0, max), GetRandom(min, max) in [min, max), GetRandomDouble() in [0, 1). Main thread only.
#include <cstdint>

#include "debuglib/utility/converter.hpp"

namespace zt::debuglib::Utility {

class Random {
 public:
  static void SetSeed(int seed);
  static int GetRandom();
  // A negative maximum raises std::out_of_range.
  static int GetRandom(int maxValue);
  // A minimum above the maximum raises std::out_of_range.
  static int GetRandom(int minValue, int maxValue);
  static double GetRandomDouble();
  // Fills the array; null raises std::invalid_argument.
  static void GetRandomBytes(Bytes* buffer);
};

}  // namespace zt::debuglib::Utility
