/*
 * Checks the number parsers in pairs, a throwing form and a Try form, against the same tables of
 * text. Bad syntax raises FormatError and a well-formed number out of range raises
 * NumberOverflowError, while the Try form answers both with an empty optional. Every table row
 * passes through Check, which calls both forms, so the two cannot drift apart unnoticed.
 */
#include "platform/text/number_parse.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/text/composite_format.hpp"

namespace zt::platform {
namespace {

enum class Expect { Value, Malformed, Overflow };

// Rows that expect a failure leave out the value; it is then zero and is not looked at.
template <typename T>
struct ParseCase {
  std::string text;
  Expect expect;
  T value{};
};

// The two parsers come in as callables, so one body serves every number type.
template <typename T, typename Parse, typename TryParse>
void Check(const ParseCase<T>& c, Parse parse, TryParse tryParse) {
  // All rows fail at the same source lines, so the trace is what tells which text was wrong.
  SCOPED_TRACE("text: \"" + c.text + "\"");
  switch (c.expect) {
    case Expect::Value:
      EXPECT_EQ(parse(c.text), c.value);
      // An empty optional never equals a plain value, so this also checks that a result is
      // present.
      EXPECT_EQ(tryParse(c.text), c.value);
      break;
    case Expect::Malformed:
      EXPECT_THROW(parse(c.text), FormatError);
      EXPECT_FALSE(tryParse(c.text).has_value());
      break;
    case Expect::Overflow:
      EXPECT_THROW(parse(c.text), NumberOverflowError);
      EXPECT_FALSE(tryParse(c.text).has_value());
      break;
  }
}

TEST(ParseIntegers, Int32Grammar) {
  // White space around the number, one sign, leading zeros and trailing zero bytes are accepted.
  // The smallest value has the magnitude 2147483648, one more than the largest, so a parser cannot
  // read it as a positive int32 and negate it afterwards.
  const ParseCase<std::int32_t> cases[] = {
      {"42", Expect::Value, 42},
      {" \t42\r\n", Expect::Value, 42},
      {"+7", Expect::Value, 7},
      {"-0", Expect::Value, 0},
      {"007", Expect::Value, 7},
      {"-2147483648", Expect::Value, std::numeric_limits<std::int32_t>::min()},
      {"2147483647", Expect::Value, std::numeric_limits<std::int32_t>::max()},
      {std::string("42\0\0", 4), Expect::Value, 42},
      {"2147483648", Expect::Overflow},
      {"3000000000", Expect::Overflow},
      {"-99999999999999999999999", Expect::Overflow},
      {"", Expect::Malformed},
      {"   ", Expect::Malformed},
      {"-", Expect::Malformed},
      {"+-1", Expect::Malformed},
      {"4 2", Expect::Malformed},
      {"1,000", Expect::Malformed},
      {"1.0", Expect::Malformed},
      {"0x10", Expect::Malformed},
      {"99999999999x", Expect::Malformed},  // the grammar fails before the range
      {"\xEF\xBC\x91", Expect::Malformed},  // a full-width digit is not a digit
  };
  for (const auto& c : cases) Check(c, ParseInt32, TryParseInt32);
}

TEST(ParseIntegers, Int64AndByteRanges) {
  // 18446744073709551616 is 2 to the power 64, which wraps to 0 in an unsigned 64-bit counter, so
  // overflow has to be noticed while digits are added.
  const ParseCase<std::int64_t> longs[] = {
      {"9223372036854775807", Expect::Value, std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", Expect::Value, std::numeric_limits<std::int64_t>::min()},
      {"3000000000", Expect::Value, 3000000000LL},
      {"9223372036854775808", Expect::Overflow},
      {"-9223372036854775809", Expect::Overflow},
      {"18446744073709551616", Expect::Overflow},
  };
  for (const auto& c : longs) Check(c, ParseInt64, TryParseInt64);
  // "-1" is valid syntax and so counts as overflow, while "-0" fits. Integers take no exponent,
  // which makes "1e2" malformed.
  const ParseCase<std::uint8_t> bytes[] = {
      {"255", Expect::Value, 255}, {" 0 ", Expect::Value, 0}, {"-0", Expect::Value, 0},
      {"256", Expect::Overflow},   {"-1", Expect::Overflow},  {"1e2", Expect::Malformed},
  };
  for (const auto& c : bytes) Check(c, ParseByte, TryParseByte);
}

TEST(ParseFloating, DoubleGrammar) {
  const double inf = std::numeric_limits<double>::infinity();
  // Too large a number raises, but too small a one quietly becomes 0. Infinity must be spelled
  // out, in either case, and the hex form that strtod accepts is refused.
  const ParseCase<double> cases[] = {
      {"1.5", Expect::Value, 1.5},
      {" -1.5e3 ", Expect::Value, -1500},
      {"1,234.5", Expect::Value, 1234.5},
      {"1,2,3,4", Expect::Value, 1234},  // separators anywhere after the first digit
      {"1,", Expect::Value, 1},
      {".5", Expect::Value, 0.5},
      {"5.", Expect::Value, 5},
      {"+2E-2", Expect::Value, 0.02},
      {"0.1", Expect::Value, 0.1},
      {"Infinity", Expect::Value, inf},
      {" -infinity ", Expect::Value, -inf},
      {"+Infinity", Expect::Value, inf},
      {"1.7976931348623157e308", Expect::Value, 1.7976931348623157e308},
      {"1e-400", Expect::Value, 0.0},
      {"1e400", Expect::Overflow},
      {"-1e400", Expect::Overflow},
      {"", Expect::Malformed},
      {".", Expect::Malformed},
      {",5", Expect::Malformed},
      {"1.2.3", Expect::Malformed},
      {"1,5.2,1", Expect::Malformed},  // no separators after the point
      {"1e", Expect::Malformed},
      {"e5", Expect::Malformed},
      {"1e+", Expect::Malformed},
      {"0x1p3", Expect::Malformed},
      {"Inf", Expect::Malformed},
      {"- 1", Expect::Malformed},
  };
  for (const auto& c : cases) Check(c, ParseDouble, TryParseDouble);
  // NaN is not equal to itself, so it cannot be a table row; its sign and letter case are ignored.
  EXPECT_TRUE(std::isnan(ParseDouble("NaN")));
  EXPECT_TRUE(std::isnan(ParseDouble("-nan")));
  // Negative zero equals zero, so only the sign bit can show that the minus was kept.
  EXPECT_TRUE(std::signbit(ParseDouble("-0")));
}

TEST(ParseFloating, SingleRoundsOnceToSinglePrecision) {
  // 16777217 is 2 to the power 24 plus 1 and lies halfway between two floats; the tie goes to the
  // even one, 16777216. 3.5e38 would fit a double but exceeds the largest float, so the range is
  // judged in single precision.
  const ParseCase<float> cases[] = {
      {"1.005", Expect::Value, 1.005f},
      {"3.4028235e38", Expect::Value, std::numeric_limits<float>::max()},
      {"16777217", Expect::Value, 16777216.0f},
      {"3.5e38", Expect::Overflow},
      {"1e-50", Expect::Value, 0.0f},
      {"abc", Expect::Malformed},
  };
  for (const auto& c : cases) Check(c, ParseSingle, TryParseSingle);
}

}  // namespace
}  // namespace zt::platform
