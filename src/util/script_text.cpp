/*
 * Cuts and filters UTF-8 text by converting it to the encoding in which the rule is stated, then
 * back.
 */
#include "util/script_text.hpp"

#include <algorithm>

#include "platform/text/gbk.hpp"
#include "platform/text/utf16.hpp"
#include "util/errors.hpp"

namespace zt::util {

std::string UidTail(std::string_view uid) {
  auto cut = uid.rfind('_');
  // "panel_12" gives "12", "panel_" gives an empty string, and text without an underscore is
  // returned whole.
  return std::string(cut == std::string_view::npos ? uid : uid.substr(cut + 1));
}

std::string GbkPrefix(std::string_view utf8, long long limit) {
  if (limit < 0)
    throw RangeError("GetStringByLimit: the limit cannot be negative (" + std::to_string(limit) + ")");
  std::string gbk = platform::Utf8ToGbk(utf8);
  // The limit counts GBK bytes, so a Chinese character uses two. A limit beyond the size takes
  // everything.
  std::size_t take = std::min<unsigned long long>(gbk.size(), static_cast<unsigned long long>(limit));
  return platform::GbkToUtf8(std::string_view(gbk).substr(0, take));
}

// Surrogates lie outside these ranges, so characters above U+FFFF lose both halves. Tabs are
// dropped too.
bool IsKeptCodeUnit(char16_t u) {
  return (u >= 0x0020 && u <= 0x007E) || u == 0x000D || u == 0x000A || (u >= 0x0080 && u <= 0x00BE) ||
         (u >= 0x2000 && u <= 0x201F) || u == 0x2022 || u == 0x2026 || u == 0x20AC ||
         (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) ||
         (u >= 0xFF00 && u <= 0xFFEF);
}

std::string RemoveEmoji(std::string_view utf8) {
  std::u16string units = platform::Utf8ToUtf16(utf8);
  std::erase_if(units, [](char16_t u) { return !IsKeptCodeUnit(u); });
  return platform::Utf16ToUtf8(units);
}

}  // namespace zt::util
