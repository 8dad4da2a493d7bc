#pragma once
// .NET Math.Round: midpoints go to the even neighbour (2.5 -> 2, 3.5 -> 4), for double and for
// single precision (MathF.Round), and rounding to a number of decimals the way .NET does it: scale
// by a power of ten, round, scale back (so 1.005 gives 1.0, because the double is just below 1.005).
namespace zt::platform {

double RoundHalfEven(double value);
float RoundHalfEven(float value);
// digits 0..15 (single precision: 0..6); others raise std::out_of_range.
double RoundHalfEven(double value, int digits);
float RoundHalfEven(float value, int digits);

}  // namespace zt::platform
