/*
 * Rounds midpoints to the even neighbour, on whole numbers directly and on decimals by scaling up,
 * rounding and scaling back.
 */
#include "platform/text/rounding.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace zt::platform {
namespace {

template <typename F>
F Even(F value) {
  if (!std::isfinite(value)) return value;
  F down = std::floor(value);
  F fraction = value - down;  // exact for binary floating numbers
  F result = down;
  // A tie moves up only from an odd floor: 3.5 has floor 3 and gives 4, 2.5 stays at 2. For -2.5
  // the floor is -3 and fmod gives -1, so it becomes -2.
  if (fraction > F(0.5) || (fraction == F(0.5) && std::fmod(down, F(2)) != 0)) result = down + 1;
  // Restores the sign of zero: -0.3 rounds to 0 and comes back as -0.
  return std::copysign(result, value);
}

template <typename F>
F Digits(F value, int digits, int maxDigits, F limit) {
  if (digits < 0 || digits > maxDigits)
    throw std::out_of_range("Rounding digits must be between 0 and " + std::to_string(maxDigits) + ", not " +
                            std::to_string(digits));
  if (std::fabs(value) >= limit) return value;
  F power = 1;
  for (int i = 0; i < digits; ++i) power *= 10;
  return Even(value * power) / power;
}

}  // namespace

double RoundHalfEven(double value) {
  return Even(value);
}
float RoundHalfEven(float value) {
  return Even(value);
}
double RoundHalfEven(double value, int digits) {
  return Digits(value, digits, 15, 1e16);
}
float RoundHalfEven(float value, int digits) {
  return Digits(value, digits, 6, 1e8f);
}

}  // namespace zt::platform
