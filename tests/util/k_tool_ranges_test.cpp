/*
 * Checks the helpers that read delimited texts: membership in a list, inclusion in a range and
 * parsing of two bounds. An absent text is passed as nullopt and gives false or zeros, not an
 * error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "util/k_tool.hpp"

namespace zt::util {
namespace {

TEST(KToolRanges, ContainsAndBetween) {
  EXPECT_TRUE(KTool::IsContains("1,22,3", "22", ','));
  // Whole parts are compared, so "2" is not found inside "22".
  EXPECT_FALSE(KTool::IsContains("1,22,3", "2", ','));
  EXPECT_TRUE(KTool::IsContains("1,,3", "", ','));  // empty parts count
  EXPECT_FALSE(KTool::IsContains("", "", ','));
  EXPECT_FALSE(KTool::IsContains(std::nullopt, "1", ','));

  struct Case {
    std::optional<std::string> text;
    float test;
    bool between;
  };
  // Both ends belong to the range, and a single number matches itself. An empty text matches
  // nothing, not even 0.
  const Case cases[] = {
      {"3~7", 3, true}, {"3~7", 7, true}, {"3~7", 7.5f, false},     {"3~7", 2.9f, false}, {"5", 5, true},
      {"5", 4, false},  {"", 0, false},   {std::nullopt, 0, false}, {"~2", 0, true},  // an empty part reads
                                                                                      // as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(none)") + " " + std::to_string(c.test));
    EXPECT_EQ(KTool::IsBetweenWave(c.text, c.test), c.between);
  }
}

TEST(KToolRanges, MinMaxTakesTheFirstTwoNonEmptyParts) {
  struct Case {
    std::optional<std::string> text;
    float from, to;
  };
  // In " 2 ~ - 4 " the blank between the two separators is skipped, so the second bound is 4 and
  // not -4. With one number the upper bound stays 0.
  const Case cases[] = {
      {"1.5~3", 1.5f, 3}, {"2-4", 2, 4},        {" 2 ~ - 4 ", 2, 4}, {"9", 9, 0},
      {"", 0, 0},         {std::nullopt, 0, 0}, {"1~2~3", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(none)"));
    const FromToNumber range = KTool::ParseMinMaxNumber(c.text);
    EXPECT_FLOAT_EQ(range.From, c.from);
    EXPECT_FLOAT_EQ(range.To, c.to);
  }
  EXPECT_ANY_THROW(KTool::ParseMinMaxNumber("a~2"));  // not a number
}

}  // namespace
}  // namespace zt::util
