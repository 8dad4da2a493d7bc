/*
 * Checks splitting of text into typed lists and maps, and joining of pairs back into text. The
 * template type chooses the conversion, empty parts are dropped, and text that does not convert
 * raises.
 */
#include "util/k_tool_split.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zt::util {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(KToolSplit, PartsAreTrimmedAndConvertedByType) {
  EXPECT_THAT(Split<std::int32_t>("1, 2,,3", ","), ElementsAre(1, 2, 3));
  // 3000000000 is past the 32-bit limit of 2147483647, so it needs the wider type.
  EXPECT_THAT(Split<std::int64_t>("3000000000|4", "|"), ElementsAre(3000000000, 4));
  // The separator text is a set of characters, each of which splits alone.
  EXPECT_THAT(Split<float>("1.5~2-3", "~-"), ElementsAre(1.5f, 2.0f, 3.0f));
  EXPECT_THAT(Split<bool>("True,false,TRUE", ","), ElementsAre(true, false, true));
  EXPECT_THAT(Split<std::string>(" a ;b; ", ";"), ElementsAre("a", "b"));
  EXPECT_THAT(Split<std::int32_t>("", ","), IsEmpty());
  EXPECT_THAT(Split<std::int32_t>(std::nullopt, ","), IsEmpty());
  EXPECT_ANY_THROW(Split<std::int32_t>("1,x", ","));
  EXPECT_THROW(Split<bool>("yes", ","), std::invalid_argument);
}

TEST(KToolSplit, DictionariesJoinInOrderAndSplitKeepingTheLaterValue) {
  const std::vector<std::pair<std::string, std::int32_t>> pairs = {{"b", 2}, {"a", 1}};
  // Each pair is followed by the separator, the last one too.
  EXPECT_EQ(DictToSplitStr(pairs, ":", ";"), "b:2;a:1;");
  const std::map<std::int32_t, bool> flags = {{1, true}, {2, false}};
  EXPECT_EQ(DictToSplitStr(flags, "=", ","), "1=True,2=False,");

  // The pair separator comes first here, whereas joining takes it last.
  EXPECT_EQ((SplitToDict<std::string, std::int32_t>("a:1; b:2 ;a:3;", ";", ":")),
            (std::map<std::string, std::int32_t>{{"a", 3}, {"b", 2}}));
  EXPECT_THAT((SplitToDict<std::string, std::int32_t>("", ";", ":")), IsEmpty());
  // A part without the inner separator raises and is not skipped.
  EXPECT_THROW((SplitToDict<std::string, std::int32_t>("a:1;b", ";", ":")), std::invalid_argument);
}

}  // namespace
}  // namespace zt::util
