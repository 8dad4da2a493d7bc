/*
 * Exercises the conversions from script values to 32-bit, 64-bit and single-precision numbers,
 * along with identifier suffixes and random ranges. The two integer tables share one row type and
 * one checker, which takes the conversion as a callable and, by the row's outcome, compares the
 * result or expects a format or overflow error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/text/composite_format.hpp"
#include "platform/text/number_parse.hpp"
#include "util/util.hpp"

namespace zt::util {
namespace {

using platform::FormatError;
using platform::NumberOverflowError;

enum class Fails { No, Format, Overflow };

struct IntCase {
  const char* label;
  ScriptValue input;
  std::int64_t expected;  // when Fails::No
  Fails fails = Fails::No;
};

template <class F>
void Check(const IntCase& c, F convert) {
  switch (c.fails) {
    case Fails::No:
      EXPECT_EQ(convert(c.input), c.expected) << c.label;
      break;
    case Fails::Format:
      EXPECT_THROW(convert(c.input), FormatError) << c.label;
      break;
    case Fails::Overflow:
      EXPECT_THROW(convert(c.input), NumberOverflowError) << c.label;
      break;
  }
}

// Rounding comes before the range check: 2147483647.5 lies midway between an odd and an even
// integer, goes to the even 2147483648 and so overflows. Text is stricter than numbers, since
// "12.5" is a format error while the number 2.5 gives 2.
TEST(Conversions, Int) {
  const IntCase cases[] = {
      {"nil", std::monostate{}, 0},
      {"true", true, 1},
      {"false", false, 0},
      {"integer", std::int64_t{-17}, -17},
      {"2.5 rounds to even", 2.5, 2},
      {"3.5 rounds to even", 3.5, 4},
      {"-2.5 rounds to even", -2.5, -2},
      {"2.6", 2.6, 3},
      {"text with blanks", std::string("  42 "), 42},
      {"text with sign", std::string("-7"), -7},
      {"int32 max", std::int64_t{2147483647}, 2147483647},
      {"int32 min as float", -2147483648.0, -2147483648LL},
      {"three thousand million", std::int64_t{3000000000}, 0, Fails::Overflow},
      {"float past the top", 2147483647.5, 0, Fails::Overflow},  // rounds to 2^31
      {"NaN", std::nan(""), 0, Fails::Overflow},
      {"text past the top", std::string("2147483648"), 0, Fails::Overflow},
      {"decimal text", std::string("12.5"), 0, Fails::Format},
      {"thousands text", std::string("1,234"), 0, Fails::Format},
      {"empty text", std::string(""), 0, Fails::Format},
      {"letters", std::string("abc"), 0, Fails::Format},
  };
  // The braces widen Int's result to the row's 64-bit type and would not compile if that
  // conversion could narrow.
  for (const auto& c : cases) Check(c, [](const ScriptValue& v) { return std::int64_t{Util::Int(v)}; });
}

// The two limits differ as floats: -2^63 is exactly INT64_MIN, but 2^63 is one past INT64_MAX.
// INT64_MAX itself becomes 2^63 when cast to double, so a bound written that way could let the
// overflow through.
TEST(Conversions, Long) {
  const IntCase cases[] = {
      {"nil", std::monostate{}, 0},
      {"three thousand million", std::int64_t{3000000000}, 3000000000},
      {"2.5", 2.5, 2},
      {"int64 max text", std::string(" 9223372036854775807 "), INT64_MAX},
      {"int64 min text", std::string("-9223372036854775808"), INT64_MIN},
      {"text past the top", std::string("9223372036854775808"), 0, Fails::Overflow},
      {"2^63 as float", 9223372036854775808.0, 0, Fails::Overflow},
      {"-2^63 as float", -9223372036854775808.0, INT64_MIN},
      {"exponent text", std::string("1e3"), 0, Fails::Format},
  };
  for (const auto& c : cases) Check(c, [](const ScriptValue& v) { return Util::Long(v); });
}

TEST(Conversions, FloatRoundsTheSinglePrecisionValueToTwoDecimals) {
  struct Case {
    const char* label;
    ScriptValue input;
    float expected;
  };
  // The value becomes a float before it is rounded, so 1.005 turns into about 1.00499999 and gives
  // 1.00. 2.125 is exact in binary and goes to the even hundredth, 2.12.
  const Case cases[] = {
      {"1.005 is below the midpoint as a float", 1.005, 1.0f},
      {"2.125 is an exact midpoint", 2.125, 2.12f},
      {"2.135 is below the midpoint as a float", 2.135, 2.13f},
      {"nil", std::monostate{}, 0.0f},
      {"true", true, 1.0f},
      {"integer", std::int64_t{7}, 7.0f},
      {"text with thousands", std::string("1,234.567"), 1234.57f},
      {"text with exponent", std::string(" -1.5e-1 "), -0.15f},
  };
  for (const auto& c : cases) EXPECT_EQ(Util::Float(c.input), c.expected) << c.label;
  EXPECT_EQ(static_cast<double>(Util::Float(2.125)), 2.119999885559082);
  EXPECT_THROW(Util::Float(std::string("1.2.3")), FormatError);
  EXPECT_THROW(Util::Float(1e300), NumberOverflowError);
}

TEST(Conversions, Uid) {
  // The result is what follows the last underscore: role_1_77 gives 77, not 1_77. Without an
  // underscore the whole text comes back.
  const std::pair<std::string, std::string> cases[] = {
      {"role_1_77", "77"}, {"77", "77"}, {"x_", ""}, {"_5", "5"}, {"", ""}};
  for (const auto& [input, expected] : cases) EXPECT_EQ(Util::Uid(input), expected) << input;
}

// Integers exclude the upper bound, floats may reach it. With equal bounds the integer range would
// be empty, yet the call returns the bound.
TEST(Conversions, RandomStaysInItsRange) {
  for (int i = 0; i < 2000; ++i) {
    int v = Util::Random(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    float f = Util::Random(0.5f, 0.75f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 0.75f);
  }
  EXPECT_EQ(Util::Random(4, 4), 4);
  EXPECT_EQ(Util::Random(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace zt::util
