/*
 * Fixes the exact text the formatter produces for .NET-style composite format strings under
 * invariant culture rules. Each table row holds a format, its arguments and the expected text, and
 * one parameterised test runs them all; the tables are split by kind of value. Separate tests
 * cover formats that must raise FormatError and the variadic Format call, which has to agree with
 * the array form.
 */
#include "platform/text/composite_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zt::platform {
namespace {

// The arguments convert from plain C++ values and keep their type, so a literal's suffix or cast
// matters: 0.1f and the same value cast to double print differently.
struct Case {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

class CompositeFormat : public ::testing::TestWithParam<Case> {};

TEST_P(CompositeFormat, MatchesDotNetInvariantText) {
  const Case& c = GetParam();
  EXPECT_EQ(FormatComposite(c.format, c.args), c.expected) << c.format;
}

// Doubled braces are literal, so "{{{0}}}" reads as a brace, item 0 and a brace. A positive width
// aligns right and a negative one left; the width only pads and never cuts, so "abcdef" survives a
// width of 3. A null argument prints as nothing.
INSTANTIATE_TEST_SUITE_P(Items, CompositeFormat,
                         ::testing::Values(Case{"[{0}]{1}", {"a", 1}, "[a]1"},  //
                                           Case{"{1}{0}{1}", {"x", "y"}, "yxy"}, Case{"{{{0}}}", {7}, "{7}"},
                                           Case{"{{0}}", {}, "{0}"},
                                           Case{"{0,5}|{1,-5}|", {"ab", "cd"}, "   ab|cd   |"},
                                           Case{"{0,3}", {"abcdef"}, "abcdef"},
                                           Case{"{0, -4 }|", {1}, "1   |"},
                                           Case{"{0,4}", {"中文"}, "  中文"},  // width in UTF-16 units
                                           Case{"{0}|{1}|{2}", {true, false, nullptr}, "True|False|"},
                                           Case{"{0:F2}", {"text ignores formats"}, "text ignores formats"}));

// Negative integers print in hex at the width of their type, so -1 is "ff" as int8 and eight f's
// as int32. D5 counts digits without the sign. F rounds the stored value with halves away from
// zero: 0.125 gives 0.13, but 2.675 is stored slightly lower and gives 2.67. P multiplies by 100
// and adds a space. E writes at least three exponent digits, while G writes two and switches to
// exponent form when the number has more whole digits than the precision, as 12345 does with G3.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CompositeFormat,
    ::testing::Values(
        Case{"{0:x2}{1:x2}{2:X2}", {std::uint8_t{255}, 10, 171}, "ff0aAB"}, Case{"{0:X4}", {255}, "00FF"},
        Case{"{0:x}", {std::int32_t{-1}}, "ffffffff"}, Case{"{0:x}", {std::int64_t{-1}}, "ffffffffffffffff"},
        Case{"{0:x}", {std::int8_t{-1}}, "ff"}, Case{"{0:D5}|{1:D5}|{2:D}", {42, -42, 7}, "00042|-00042|7"},
        Case{"{0:F2}", {1.005}, "1.00"},  // the double is just below 1.005
        Case{"{0:F2}", {2.675}, "2.67"}, Case{"{0:F2}", {0.125}, "0.13"}, Case{"{0:F2}", {1234.5}, "1234.50"},
        Case{"{0:F2}", {-0.001}, "-0.00"}, Case{"{0:F}", {3}, "3.00"}, Case{"{0:F0}", {2.5}, "3"},
        Case{"{0:F3}", {1.5f}, "1.500"}, Case{"{0:F7}", {0.1}, "0.1000000"},
        Case{"{0:F20}", {0.1}, "0.10000000000000000555"}, Case{"{0:N0}", {1234567.5}, "1,234,568"},
        Case{"{0:N2}", {-1234.567}, "-1,234.57"}, Case{"{0:N}", {1234567}, "1,234,567.00"},
        Case{"{0:N0}", {999.5}, "1,000"}, Case{"{0:P0}", {0.5}, "50 %"}, Case{"{0:P1}", {0.1234}, "12.3 %"},
        Case{"{0:P}", {-0.5}, "-50.00 %"}, Case{"{0:E}", {12345.678}, "1.234568E+004"},
        Case{"{0:e2}", {0.000123}, "1.23e-004"}, Case{"{0:E0}", {0.0}, "0E+000"},
        Case{"{0:G3}", {12345}, "1.23E+04"}, Case{"{0:G3}", {0.5}, "0.5"}, Case{"{0:G}", {-7}, "-7"},
        Case{"{0}|{1}",
             {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()},
             "-9223372036854775808|18446744073709551615"}));

// Without a specifier the text is the shortest that reads back as the same value. Doubles change
// to exponent form at 1E+15 and below 0.0001. Infinity and NaN ignore the specifier, and negative
// zero keeps its sign. Widening 0.1f to double exposes the digits that single precision hid.
INSTANTIATE_TEST_SUITE_P(
    DefaultFloatingText, CompositeFormat,
    ::testing::Values(Case{"{0}", {0.1}, "0.1"}, Case{"{0}", {1.0 / 3}, "0.3333333333333333"},
                      Case{"{0}", {1e15}, "1E+15"}, Case{"{0}", {1e14}, "100000000000000"},
                      Case{"{0}", {0.0001}, "0.0001"}, Case{"{0}", {0.00001}, "1E-05"},
                      Case{"{0}", {-0.0}, "-0"}, Case{"{0}", {-60.0}, "-60"},
                      Case{"{0}", {123456789012345680.0}, "1.2345678901234568E+17"},
                      Case{"{0}|{1}|{2}",
                           {std::nan(""), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()},
                           "NaN|Infinity|-Infinity"},
                      Case{"{0:F2}", {std::numeric_limits<double>::infinity()}, "Infinity"},
                      Case{"{0:R}", {0.1 + 0.2}, "0.30000000000000004"},
                      // single precision keeps its own shortest text
                      Case{"{0}", {0.1f}, "0.1"}, Case{"{0}", {1.0f / 3}, "0.33333334"},
                      Case{"{0}", {16777216.0f}, "16777216"}, Case{"{0}", {1e10f}, "1E+10"},
                      Case{"{0}", {static_cast<double>(0.1f)}, "0.10000000149011612"}));

// A 0 always prints a digit and a # only a significant one, so "##,###" turns 0 into empty text.
// Cut to 15 digits, 1.005 is an exact half and becomes 1.01, unlike with F2. A comma after the
// last digit divides by 1000: 1234567 becomes 1234.567 and prints as 1,235. Sections are positive,
// negative and zero, and the negative one receives the value without its sign.
INSTANTIATE_TEST_SUITE_P(
    CustomPatterns, CompositeFormat,
    ::testing::Values(Case{"{0:0.00}", {1.5}, "1.50"},
                      Case{"{0:0.00}", {1.005}, "1.01"},  // custom patterns start from 15 digits
                      Case{"{0:0.00}{1}/{2:0.00}{3}", {1.5, "M", 10.0, "M"}, "1.50M/10.00M"},
                      Case{"{0:0.00}{1}/{2:0.00}{3}", {700.0, "B", 1000.0, "B"}, "700.00B/1000.00B"},
                      Case{"{0:##,###}", {1234567}, "1,234,567"}, Case{"{0:##,###}", {0}, ""},
                      Case{"{0:##,###}", {-1234}, "-1,234"}, Case{"{0:#,##0.00}", {1234.5}, "1,234.50"},
                      Case{"{0:0.##}", {1.5}, "1.5"}, Case{"{0:0.##}", {2.0}, "2"},
                      Case{"{0:0%}", {0.25}, "25%"}, Case{"{0:#,##0,}", {1234567}, "1,235"},
                      Case{"{0:00}", {5}, "05"}, Case{"{0:0;(0);zero}", {-5}, "(5)"},
                      Case{"{0:0;(0);zero}", {0}, "zero"},
                      Case{"{0:(###) ###-####}", {1234567890LL}, "(123) 456-7890"},
                      Case{"{0:'#'0}", {3}, "#3"}, Case{"{0:\\#0}", {3}, "#3"}));

// The last field counts ten-millionths of a second, so 579999 is .0579999 and "fff" shows 057.
// Fractions are cut, never rounded, or 59.9999999 seconds would carry into the next minute.
// Capital F drops trailing zeros, and the point too when nothing follows it.
INSTANTIATE_TEST_SUITE_P(
    Dates, CompositeFormat,
    ::testing::Values(
        Case{"{0:HH:mm:ss.fff}", {DateTime{2026, 1, 5, 14, 3, 22, 579999}}, "14:03:22.057"},  // truncated
        Case{"{0:HH:mm:ss.ffff}", {DateTime{2026, 1, 5, 4, 3, 2, 579999}}, "04:03:02.0579"},
        Case{"{0:yyyy-MM-dd HH:mm:ss}", {DateTime{2026, 1, 5, 23, 59, 59, 9999999}}, "2026-01-05 23:59:59"},
        Case{"{0:d/M/yy h:m tt}", {DateTime{2026, 1, 5, 13, 7, 0, 0}}, "5/1/26 1:7 PM"},
        Case{"{0:ddd dddd MMM MMMM}", {DateTime{2026, 1, 5, 0, 0, 0, 0}}, "Mon Monday Jan January"},
        Case{"{0:s}|{0:T}", {DateTime{2026, 12, 31, 8, 9, 10, 0}}, "2026-12-31T08:09:10|08:09:10"},
        Case{"{0}", {DateTime{2026, 1, 5, 8, 9, 10, 0}}, "01/05/2026 08:09:10"},
        Case{"{0:HH:mm:ss.FFF}", {DateTime{2026, 1, 5, 8, 9, 10, 0}}, "08:09:10"},
        Case{"{0:'at' HH\\h}", {DateTime{2026, 1, 5, 8, 0, 0, 0}}, "at 08h"}));

TEST(CompositeFormatErrors, MalformedItemsAndMissingArgumentsRaise) {
  // With one argument only index 0 exists, so "{1}" and "{1000000}" fail on the index and the rest
  // on their syntax. Spaces are allowed around the width, as in "{0, -4 }" above, but not before
  // the index.
  const std::vector<FormatArg> one = {1};
  for (const char* format : {"{", "}", "a } b", "{0", "{a}", "{-1}", "{1}", "{0:x2", "{0,}", "{0,a}",
                             "{0:a{b}", "{0 x}", "{ 0}", "{1000000}"}) {
    EXPECT_THROW(FormatComposite(format, one), FormatError) << format;
  }
  EXPECT_THROW(FormatComposite("a {0}", {}), FormatError);  // an empty array still formats
  EXPECT_EQ(FormatComposite("no items", {}), "no items");
}

TEST(CompositeFormatErrors, SpecifiersTheTypeDoesNotKnowRaise) {
  // D and X accept integers only; Q is unknown to every type tried here.
  for (const char* format : {"{0:D2}", "{0:X2}", "{0:Q}"}) {
    EXPECT_THROW(Format(format, 1.5), FormatError) << format;
    EXPECT_THROW(Format(format, 1.5f), FormatError) << format;
  }
  EXPECT_THROW(Format("{0:Q}", 3), FormatError);
  // A single letter is read as a standard date specifier, so an unknown one raises and is not
  // copied as literal text.
  EXPECT_THROW(Format("{0:Z}", DateTime{}), FormatError);
  // A precision this large must be refused, not turned into a billion digits.
  EXPECT_THROW(Format("{0:F1000000000}", 1), FormatError);
}

TEST(CompositeFormatArguments, VariadicFormMatchesTheArrayForm) {
  EXPECT_EQ(Format("{0}-{1}-{2}", 1, 2.5, std::string("s")), "1-2.5-s");
  // A null C string counts as a null argument and prints nothing, and a char prints as the
  // character, not as its number.
  EXPECT_EQ(Format("{0}{1}", static_cast<const char*>(nullptr), 'c'), "c");
  EXPECT_THROW(Format("plain {0}"), FormatError);  // no arguments is an empty array, not none
}

}  // namespace
}  // namespace zt::platform
