/*
 * Checks KTool's text helpers and the stepping of Pattern over empty matches. Warnings and errors
 * land in the shared console, which the fixture empties, so a test can count its own messages and
 * also prove that none were written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "logging/log_testing.hpp"
#include "platform/core/log_console.hpp"
#include "util/k_tool.hpp"
#include "util/pattern.hpp"

namespace zt::util {
namespace {

using Slots = std::optional<std::vector<std::string>>;

class KToolText : public ::testing::Test {
 protected:
  KToolText() {
    logging::ResetLogState();
    platform::Console().ClearEntries();
  }
  static std::vector<std::string> Messages(platform::LogType type) {
    return platform::Console().Messages(type);
  }
};

TEST_F(KToolText, IsNumberTakesUnicodeDigitsAndAFinalLineFeed) {
  struct Case {
    std::string text;
    bool isNumber;
  };
  const Case cases[] = {
      {"123", true}, {"123\n", true}, {"12\n\n", false}, {"1 2", false},
      {"-1", false}, {"١٢٣", true},   {"12a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(KTool::IsNumber(c.text), c.isNumber) << c.text;
  // A text that is rejected but not empty gives no warning.
  EXPECT_THAT(Messages(platform::LogType::Warning), testing::IsEmpty());

  EXPECT_FALSE(KTool::IsNumber(""));
  EXPECT_FALSE(KTool::IsNumber(std::nullopt));
  EXPECT_THAT(Messages(platform::LogType::Warning),
              testing::Each(testing::HasSubstr("传入的值为空！请检查")));
  // The count is needed as well, because Each also passes on an empty list.
  EXPECT_EQ(Messages(platform::LogType::Warning).size(), 2u);
}

TEST_F(KToolText, Casing) {
  struct Case {
    std::string got, expected;
  };
  // An underscore goes between a small letter and the capital after it. In "aBCdE" the first match
  // uses up B, so C finds no partner and stays a capital. 名 does not count as the left half of a
  // pair.
  const Case cases[] = {
      {KTool::ToSentenceCase("aBcD"), "a_bc_d"},
      {KTool::ToSentenceCase("HelloWorldAgain"), "hello_world_again"},
      {KTool::ToSentenceCase("aBCdE"), "a_bCd_e"},  // matches do not overlap
      {KTool::ToSentenceCase("ABC"), "a_bC"},       // lowered first, then the pairs
      {KTool::ToSentenceCase(""), ""},
      {KTool::ToSentenceCase("名Ab"), "名Ab"},
      {KTool::ToTitleCase("hELLO"), "Hello"},
      {KTool::ToTitleCase("x"), "X"},
      {KTool::ToTitleCase(""), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(KToolText, MatchFillsGroupsUpToTheFirstEmptyOne) {
  struct Case {
    std::string find, pattern;
    Slots expected;
  };
  // A pattern without groups gives nullopt, while one with groups that fails to match gives an
  // empty string for each group. Filling stops at the first empty group: in "ab-12" the optional x
  // is empty, so the 12 after it is left out too.
  const Case cases[] = {
      {"ab12", "([a-z]+)([0-9]+)", std::vector<std::string>{"ab", "12"}},
      {"ab12", "[a-z]+", std::nullopt},
      {"!!", "([a-z]+)([0-9]+)", std::vector<std::string>{"", ""}},
      {"ab-12", "([a-z]+)(x?)-([0-9]+)", std::vector<std::string>{"ab", "", ""}},
      {"x", "(a)?(x)", std::vector<std::string>{"", ""}},
      {"名字7", "(\\p{Han}+)(\\d)", std::vector<std::string>{"名字", "7"}},
  };
  for (const Case& c : cases) EXPECT_EQ(KTool::Match(c.find, c.pattern), c.expected) << c.pattern;

  // Caught by hand so that the message can be checked along with the type.
  try {
    KTool::Match("a", "(unclosed");
    ADD_FAILURE() << "a bad pattern must raise";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("missing closing parenthesis"));
  }
}

TEST_F(KToolText, FormatArgsReplacesKnownPlaceholdersOnce) {
  const std::vector<std::string> two{"a", "b"};
  const std::vector<std::string> nested{"{1}", "x"};
  struct Case {
    std::string source;
    std::optional<std::vector<std::string>> args;
    std::string expected;
  };
  // An index past the arguments, as in {2}, leaves its placeholder alone, and so do a space or a
  // minus sign inside the braces.
  const Case cases[] = {
      {"{0}-{0}-{2}", two, "a-a-{2}"},
      {"{1}{0}", two, "ba"},
      {"{0}{1}", nested, "{1}x"},  // an argument's text is not searched again
      {"{0}", std::nullopt, "{0}"},
      {"{ 0}{-1}", two, "{ 0}{-1}"},
      {"", two, ""},
  };
  for (const Case& c : cases) {
    std::optional<std::span<const std::string>> args;
    // The span only views the strings of the case, which lives until the end of this round.
    if (c.args) args = *c.args;
    EXPECT_EQ(KTool::FormatArgs(c.source, args), c.expected) << c.source;
    EXPECT_EQ(KTool::Format(c.source, args), c.expected);
  }
  EXPECT_THAT(Messages(platform::LogType::Error), testing::IsEmpty());
}

TEST_F(KToolText, FormatArgsLogsAnUnreadableIndexAndKeepsWhatItReplaced) {
  const std::vector<std::string> two{"a", "b"};
  // The long index does not fit in 32 bits. It stays in the text, and the placeholders after it
  // are still filled.
  EXPECT_EQ(KTool::FormatArgs("{1}{99999999999}{0}{1}", two), "b{99999999999}{0}b");
  EXPECT_THAT(
      Messages(platform::LogType::Error),
      testing::ElementsAre(testing::HasSubstr("not find argument index: \"99999999999\" in array: [a, b]")));
}

TEST(Pattern, FindAllStepsOverEmptyMatchesByWholeCharacters) {
  const Pattern empty("");
  std::vector<std::size_t> starts;
  for (const PatternMatch& m : empty.FindAll("a名")) starts.push_back(m.begin);
  // 名 takes three bytes in UTF-8, so the matches start at 0, 1 and 4, the last one being the end
  // of the text.
  EXPECT_EQ(starts, (std::vector<std::size_t>{0, 1, 4}));
  EXPECT_THROW(Pattern("a").Find("\xff"), std::runtime_error);  // not UTF-8
}

}  // namespace
}  // namespace zt::util
