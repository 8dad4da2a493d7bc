/*
 * Pins down how a version text is parsed and how versions compare. A Version keeps its trimmed
 * text next to the three numbers Main, Sub and Fix; comparisons and isZero use the numbers, while
 * the list file name uses the text. Malformed text throws InvalidVersionError and yields no
 * object.
 */
#include "update/versions/version.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zt::update {
namespace {

// An absent text is a valid input and reads as 0.0.0.
struct Parsed {
  std::optional<std::string> text;
  std::string string;
  std::int32_t main, sub, fix;
};

TEST(VersionParse, KeepsTheTrimmedTextAndReadsThreeNumbers) {
  const Parsed cases[] = {
      {"1.2.3", "1.2.3", 1, 2, 3},      {" 1.2.3 \r\n", "1.2.3", 1, 2, 3}, {"01.2.3", "01.2.3", 1, 2, 3},
      {"1.2.3.4", "1.2.3.4", 1, 2, 3},  // further parts stay in the text only
      {"1..3", "1..3", 1, 0, 3},        // an empty part is 0
      {"1. 4 .0", "1. 4 .0", 1, 4, 0},  {"-1.+2.3", "-1.+2.3", -1, 2, 3},  {"", "0.0.0", 0, 0, 0},
      {std::nullopt, "0.0.0", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("<absent>"));
    Version v(c.text);
    EXPECT_EQ(v.String, c.string);
    EXPECT_EQ(v.Main, c.main);
    EXPECT_EQ(v.Sub, c.sub);
    EXPECT_EQ(v.Fix, c.fix);
  }
  EXPECT_TRUE(Version(std::string("")).isZero());
  EXPECT_TRUE(Version(std::string("0.0.0.7")).isZero());
  EXPECT_FALSE(Version(std::string("0.0.1")).isZero());
  EXPECT_EQ(Version(std::string("1.2.3")).GetVersionFileName(), "version_list_1.2.3");
  EXPECT_EQ(Version(std::string("1.2.3.4")).GetVersionFileName(), "version_list_1.2.3.4");
}

TEST(VersionParse, RefusesMalformedTextsWhole) {
  // A third part of 99999999999 does not fit into 32 bits and is refused, not wrapped or cut. A
  // lone line break is refused too.
  for (const char* text : {"1.2", "1", "abc", "\n", "1.x.3", "1.2.3a", "1.2.99999999999", "1.5e1.0"}) {
    SCOPED_TRACE(text);
    try {
      Version v{std::string(text)};
      ADD_FAILURE() << "parsed as " << v.String;
    } catch (const InvalidVersionError& e) {
      // The message must quote the offending text, so that a log shows what was read.
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
  }
}

TEST(VersionCompare, NumbersDecideInOrderMainSubFix) {
  struct Order {
    const char* lower;
    const char* higher;
  };
  // Parts compare as numbers, so 1.9.99 is below 1.10.0 although "9" sorts after "1" as text.
  const Order cases[] = {{"1.9.99", "1.10.0"}, {"1.99.99", "2.0.0"}, {"1.2.3", "1.2.4"},
                         {"0.0.0", "0.0.1"},   {"-1.0.0", "0.0.0"},  {"1.2.9", "1.3.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lower) + " < " + c.higher);
    Version a{std::string(c.lower)}, b{std::string(c.higher)};
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b >= a);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a == b || b < a || a > b || a >= b || b <= a);
  }
}

TEST(VersionCompare, EqualityIgnoresHowTheNumbersAreWritten) {
  Version plain{std::string("1.2.3")};
  for (const char* same : {" 1.2.3 ", "01.2.3", "1.2.3.9", "1.02.003"}) {
    SCOPED_TRACE(same);
    Version other{std::string(same)};
    EXPECT_TRUE(plain == other);
    EXPECT_TRUE(plain <= other && plain >= other);
    EXPECT_FALSE(plain != other || plain < other || plain > other);
  }
}

}  // namespace
}  // namespace zt::update
