/*
 * Checks Util's text helpers against fixed tables: lengths and cuts measured in GBK bytes, the
 * character filter of ClearEmoji, and Base64 decoding. Non-ASCII input is spelled as UTF-8 byte
 * escapes, so results don't depend on how the source is encoded. One test also reads the engine
 * console, which outlives a single call and therefore has to be cleared first.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log_console.hpp"
#include "platform/text/composite_format.hpp"
#include "util/errors.hpp"
#include "util/util.hpp"

namespace zt::util {
namespace {

const std::string kZhong = "\xE4\xB8\xAD";        // U+4E2D, two GBK bytes
const std::string kGrin = "\xF0\x9F\x98\x80";     // U+1F600, two UTF-16 units
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

TEST(GbkText, LengthCountsGbkBytes) {
  // "ab" plus kZhong is 1 + 1 + 2 = 4, although the UTF-8 string holds 5 bytes.
  const std::pair<std::string, int> cases[] = {
      {"", 0}, {"ab", 2}, {"ab" + kZhong, 4}, {kZhong + kZhong, 4}, {"\xE2\x82\xAC", 1}};  // euro is 0x80
  for (const auto& [text, length] : cases) EXPECT_EQ(Util::GetGBLength(text), length) << text;
}

TEST(GbkText, LimitCutsAtGbkBytes) {
  struct Case {
    std::string text;
    long long limit;
    std::string expected;
  };
  // With limit 3, "ab" uses two bytes and the last one splits kZhong; the orphaned half comes back
  // as U+FFFD instead of being dropped.
  const Case cases[] = {
      {"ab" + kZhong, 4, "ab" + kZhong},
      {"ab" + kZhong, 100, "ab" + kZhong},
      {"ab" + kZhong, 3, "ab" + kReplacement},  // inside the double-byte character
      {"ab" + kZhong, 2, "ab"},
      {"ab" + kZhong, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Util::GetStringByLimit(c.text, c.limit), c.expected) << c.limit;
  EXPECT_THROW(Util::GetStringByLimit("ab", -1), RangeError);
}

TEST(ClearEmoji, KeepsOnlyTheAllowedCodeUnits) {
  const std::string euroEllipsis = "\xE2\x82\xAC\xE2\x80\xA6";
  // The joiner literal is split before "b" because a hex escape swallows every hex digit that
  // follows it, and b is one.
  const std::pair<std::string, std::string> cases[] = {
      {"ok" + kGrin + "\t\xC3\xBC", "ok"},  // emoji, tab and u-diaeresis go
      {kZhong + kZhong + euroEllipsis, kZhong + kZhong + euroEllipsis},
      {"line\r\nnext\x7F", "line\r\nnext"},
      {"\xC2\xBE\xC2\xBF", "\xC2\xBE"},      // U+00BE kept, U+00BF removed
      {"\xCE\xB1\xD0\xB4\xEA\xB0\x80", ""},  // Greek, Cyrillic, Hangul
      {"a\xE2\x80\x8D"
       "b",
       "a\xE2\x80\x8D"
       "b"},  // zero-width joiner is in U+2000-U+201F
      {"\xEF\xBC\xA1\xEF\xB9\x8F\xEF\xB9\x90",
       "\xEF\xBC\xA1\xEF\xB9\x8F"},  // U+FF21, U+FE4F kept; U+FE50 not
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(Util::ClearEmoji(input), expected) << input;
}

TEST(ClearEmoji, WritesTheInputToTheEngineConsoleFirst) {
  // Without this, an entry left by an earlier call could satisfy the check on the last message.
  platform::Console().ClearEntries();
  Util::ClearEmoji("hello" + kGrin);
  auto logged = platform::Console().Messages(platform::LogType::Log);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back(), "hello" + kGrin);
}

TEST(Base64, DecodesStandardAndRejectsMalformed) {
  EXPECT_EQ(ToText(Util::FromBase64String("aGVsbG8=")), "hello");
  EXPECT_EQ(ToText(Util::FromBase64String("")), "");
  EXPECT_EQ(Util::FromBase64String("AP8="), (Bytes{0x00, 0xFF}));
  // In order: length not a multiple of four, too much padding, a character outside the alphabet.
  for (const char* bad : {"abc", "a===", "aGVsbG8*"}) {
    EXPECT_THROW(Util::FromBase64String(bad), platform::FormatError) << bad;
  }
}

TEST(Placeholders, ModeInfoIsEmpty) {
  EXPECT_EQ(Util::ModeInfo(), "");
  Util::GetCurrentMemoryLeakCheck();
  Util::GetConpareMemoryLeakCheck();
  Util::GetStartMemoryLeakCheck();
}

}  // namespace
}  // namespace zt::util
