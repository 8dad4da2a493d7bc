/*
 * Tests the limits ParseJson sets on input and the short descriptions DescribeJson gives for
 * values. Parsing either returns the document or throws JsonError, for too much nesting as well as
 * for bad syntax. The inputs are deep or large on purpose, because call stack use and message size
 * must not grow with them.
 */
#include "util/json_reading.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace zt::util {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// Writes all openings and then all closings, with nothing between: Nested(3) is "[[[]]]".
std::string Nested(std::size_t levels, std::string_view open = "[", std::string_view close = "]") {
  std::string text;
  for (std::size_t i = 0; i < levels; ++i) text += open;
  for (std::size_t i = 0; i < levels; ++i) text += close;
  return text;
}

TEST(JsonReadingTest, NestingPastTheLimitIsRefusedWithoutRecursion) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  // An object and an array count alike towards the depth, so one object around kJsonDepthLimit - 1
  // arrays is still accepted. The unclosed arrays must fail with the depth message too, which
  // means the limit is hit before the missing ends are noticed.
  const Case cases[] = {
      {"arrays at the limit", Nested(kJsonDepthLimit), true},
      {"arrays one past", Nested(kJsonDepthLimit + 1), false},
      {"objects one past", "{\"a\":" + Nested(kJsonDepthLimit, "{\"a\":", "}") + "1}", false},
      {"mixed at the limit", "{\"a\":" + Nested(kJsonDepthLimit - 1) + "}", true},
      {"100,000 arrays", Nested(100000), false},
      {"100,000 unclosed arrays", std::string(100000, '['), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.accepted) {
      EXPECT_NO_THROW(ParseJson(c.text));
    } else {
      try {
        ParseJson(c.text);
        ADD_FAILURE() << "accepted";
      } catch (const JsonError& e) {
        EXPECT_THAT(e.what(), HasSubstr("deeper than 64"));
      }
    }
  }
  // Three levels against a limit of 2 passed as the second argument; the same text would pass with
  // the default.
  EXPECT_THROW(ParseJson(Nested(3), 2), JsonError) << "the limit is the caller's";
  EXPECT_EQ(ParseJson(R"({"a":[1,{"b":null}]})"), Json::parse(R"({"a":[1,{"b":null}]})"));
}

TEST(JsonReadingTest, ASyntaxErrorSaysWhereWithoutQuotingTheWholeDocument) {
  // The last text is an unclosed string of 1 MiB, so a message that quoted its input would break
  // the 210-byte bound below.
  const std::string cases[] = {"", "{\"a\": ", "[1,]", "\"" + std::string(1 << 20, 'x')};
  for (const std::string& text : cases) {
    // Just the first ten characters, which keeps the 1 MiB case out of the failure output.
    SCOPED_TRACE(text.substr(0, 10));
    try {
      ParseJson(text);
      ADD_FAILURE() << "accepted";
    } catch (const JsonError& e) {
      EXPECT_THAT(e.what(), HasSubstr("parse error"));
      EXPECT_LE(std::string(e.what()).size(), 210u);
    }
  }
}

TEST(JsonReadingTest, ValuesAreDescribedByTypeAndAShortStart) {
  struct Case {
    Json value;
    std::string described;
  };
  // Texts are cut after 32 bytes, not characters, and the full byte count is added. With 31 x's
  // and a two-byte letter there are 33 bytes, so the cut falls after \xC3 and that half becomes
  // the replacement character. Containers report their direct members: [[[[1]]],2] has 2.
  const Case cases[] = {
      {Json::parse(R"({"a":1,"b":[]})"), "an object of 2 members"},
      {Json::parse(R"([[[[1]]],2])"), "an array of 2 elements"},
      {"short", "a text \"short\""},
      {std::string(40, 'x'), "a text \"" + std::string(32, 'x') + "\"... (40 bytes)"},
      // A cut inside a UTF-8 sequence shows a replacement character, not an exception.
      {std::string(31, 'x') + "\xC3\xA9",
       "a text \"" + std::string(31, 'x') + "\xEF\xBF\xBD\"... (33 bytes)"},
      {"quote\"d", "a text \"quote\\\"d\""},
      {1.5, "a number 1.5"},
      {-3, "a number -3"},
      {true, "true"},
      {nullptr, "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeJson(c.value), c.described);
  // A document at the full depth is described by its outermost array, which holds a single
  // element.
  EXPECT_EQ(DescribeJson(ParseJson(Nested(kJsonDepthLimit))), "an array of 1 elements");
}

}  // namespace
}  // namespace zt::util
