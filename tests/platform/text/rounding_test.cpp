#include "platform/text/rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace zt::platform {
namespace {

TEST(RoundHalfEven, MidpointsGoToTheEvenNeighbour) {
  const struct {
    double value, expected;
  } cases[] = {
      {2.5, 2}, {3.5, 4},     {0.5, 0},      {1.5, 2}, {-2.5, -2}, {-3.5, -4}, {2.4999999999999996, 2},
      {2.6, 3}, {-0.4, -0.0}, {1e300, 1e300}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
    EXPECT_EQ(RoundHalfEven(static_cast<float>(c.value)), static_cast<float>(c.expected)) << c.value;
  }
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.4)));
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

TEST(RoundHalfEven, ToDigitsScalesByAPowerOfTen) {
  // The script library's Float: a single-precision value widened, rounded to 2 places, narrowed.
  auto scriptFloat = [](float v) { return static_cast<float>(RoundHalfEven(static_cast<double>(v), 2)); };
  EXPECT_EQ(scriptFloat(1.005f), 1.0f);   // the float nearest 1.005 lies below it
  EXPECT_EQ(scriptFloat(2.125f), 2.12f);  // an exact midpoint goes to the even neighbour
  EXPECT_EQ(scriptFloat(2.375f), 2.38f);  // 237.5: the even neighbour is above
  EXPECT_EQ(RoundHalfEven(1.23456, 0), 1.0);
  EXPECT_EQ(RoundHalfEven(123456789012345678.0, 2), 123456789012345678.0);  // past 1e16: unchanged
  EXPECT_EQ(RoundHalfEven(2.5f, 0), 2.0f);
  EXPECT_THROW(RoundHalfEven(1.0, 16), std::out_of_range);
  EXPECT_THROW(RoundHalfEven(1.0, -1), std::out_of_range);
  EXPECT_THROW(RoundHalfEven(1.0f, 7), std::out_of_range);
}

}  // namespace
}  // namespace zt::platform
