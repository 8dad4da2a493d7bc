/*
 * Checks the conversions between UTF-8 strings and GBK, Base64 and UTF-16. Ordinary text is held
 * as UTF-8 throughout, so most checks go out to the other form and back. Broken GBK or UTF-8 is
 * read as U+FFFD without an error, whereas malformed Base64 raises FormatError and a substring
 * outside the text raises std::out_of_range.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/text/base64.hpp"
#include "platform/text/composite_format.hpp"
#include "platform/text/gbk.hpp"
#include "platform/text/utf16.hpp"

namespace zt::platform {
namespace {

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

TEST(Gbk, CountsAsciiOneAndChineseTwo) {
  const struct {
    // The length is that of the encoded GBK bytes: the emoji counts 1 because it becomes a single
    // "?", and ü counts 2 although it is not Chinese.
    std::string text;
    std::size_t length;
  } cases[] = {{"", 0}, {"abc", 3}, {"中文", 4}, {"a中b", 4}, {kEmoji, 1}, {"ü", 2}};
  for (const auto& c : cases) EXPECT_EQ(GbkLength(c.text), c.length) << c.text;
  EXPECT_EQ(Utf8ToGbk("中文"), "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(Utf8ToGbk("a" + kEmoji + "b"), "a?b");  // not in GBK: one "?"
}

TEST(Gbk, DecodesAndReplacesBrokenSequences) {
  EXPECT_EQ(GbkToUtf8("\xD6\xD0\xCE\xC4"), "中文");
  EXPECT_EQ(GbkToUtf8(Utf8ToGbk("混合 text 123")), "混合 text 123");
  // A cut between the two bytes of a character leaves a lone lead byte.
  EXPECT_EQ(GbkToUtf8("\xD6\xD0\xCE"), "中\xEF\xBF\xBD");
  // The literal is split because "\xFFb" would take the b as another hex digit.
  EXPECT_EQ(GbkToUtf8("a\xFF"
                      "b"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabet) {
  // One, two and three bytes give two, one and no padding signs. The last row reaches "/" and "+",
  // the final two characters of the alphabet.
  const struct {
    std::string bytes, text;
  } cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
               {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xFF\xFE", 3), "AP/+"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
    EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
  }
  // White space is skipped, inside the text as well as around it.
  EXPECT_EQ(Base64Decode(" Zm9v\r\nYmFy "), "foobar");
}

TEST(Base64, MalformedTextRaises) {
  // The rows cover wrong lengths, data after padding, padding without data, and "-" from the
  // URL-safe alphabet.
  for (const char* text : {"Zg=", "Z", "Z===", "Zm9v!", "Zg==Zg==", "=Zm9", "Zm-v", "===="}) {
    EXPECT_THROW(Base64Decode(text), FormatError) << text;
  }
}

TEST(Utf16, LengthsAndSubstringsCountCodeUnits) {
  const std::string text = "a" + kEmoji + "中";
  // One unit for a, two for the emoji and one for the Chinese character.
  EXPECT_EQ(Utf16Length(text), 4u);
  EXPECT_EQ(Utf8ToUtf16(text), u"a\U0001F600中");
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  EXPECT_EQ(Utf16Substring(text, 1, 2), kEmoji);
  EXPECT_EQ(Utf16Substring(text, 3), "中");
  // Starting exactly at the end is allowed and gives empty text; 5, or 2 + 3 = 5, lies past the 4
  // units and raises.
  EXPECT_EQ(Utf16Substring(text, 4), "");
  // Half a surrogate pair is no character: it becomes U+FFFD.
  EXPECT_EQ(Utf16Substring(text, 1, 1), "\xEF\xBF\xBD");
  EXPECT_THROW(Utf16Substring(text, 5), std::out_of_range);
  EXPECT_THROW(Utf16Substring(text, 2, 3), std::out_of_range);
}

TEST(Utf16, InvalidUtf8ReadsAsReplacementCharacters) {
  // Each bad byte gives its own U+FFFD, so the cut three-byte sequence in the last row yields two.
  const struct {
    std::string bytes;
    std::u16string units;
  } cases[] = {{"\xFF", u"\uFFFD"},
               {"a\xC3", u"a\uFFFD"},                    // cut sequence
               {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
               {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
               {"\xE4\xB8", u"\uFFFD\uFFFD"}};
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.bytes), c.units);
}

}  // namespace
}  // namespace zt::platform
