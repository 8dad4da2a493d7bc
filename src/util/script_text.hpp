#pragma once
// Text helpers of the script library: ids, GBK byte measures and emoji removal.
#include <cstddef>
#include <string>
#include <string_view>

namespace zt::util {

// Everything after the last underscore ("a_b_123" -> "123"); a text without one is unchanged.
std::string UidTail(std::string_view uid);

// The longest prefix of at most `limit` GBK bytes, decoded back to UTF-8. A cut between the
// two bytes of a character leaves a replacement character (U+FFFD) for the lone lead byte.
// RangeError for a negative limit.
std::string GbkPrefix(std::string_view utf8, long long limit);

// Removes every UTF-16 code unit outside the kept set (printable ASCII, CR, LF, U+0080-U+00BE,
// general punctuation, CJK ranges, full-width forms), so characters beyond the basic plane,
// emoji among them, disappear whole.
std::string RemoveEmoji(std::string_view utf8);
bool IsKeptCodeUnit(char16_t unit);

}  // namespace zt::util
