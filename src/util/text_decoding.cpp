/*
 * Turns stored bytes into UTF-8 text. A leading byte-order mark picks the decoder and is cut off
 * before decoding; unmarked content is taken as UTF-8. UTF-16 and UTF-32 input is first assembled
 * into UTF-16 code units, so each path ends in the platform's UTF-16 to UTF-8 conversion.
 */
#include "util/text_decoding.hpp"

#include <initializer_list>

#include "platform/text/utf16.hpp"

namespace zt::util {
namespace {

bool StartsWith(ByteView content, std::initializer_list<std::uint8_t> mark) {
  if (content.size() < mark.size()) return false;
  std::size_t i = 0;
  for (auto b : mark) {
    if (content[i++] != b) return false;
  }
  return true;
}

// Code units from pairs of bytes; an odd last byte is a broken unit (U+FFFD).
std::u16string Utf16Units(ByteView bytes, bool bigEndian) {
  std::u16string units;
  // The extra unit leaves room for the U+FFFD that an odd last byte adds.
  units.reserve(bytes.size() / 2 + 1);
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    units.push_back(bigEndian ? static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1])
                              : static_cast<char16_t>(bytes[i + 1] << 8 | bytes[i]));
  }
  if (i < bytes.size()) units.push_back(u'\uFFFD');
  return units;
}

// UTF-32 goes through UTF-16 (surrogate pairs beyond the basic plane); values that are no
// Unicode scalar, and a broken last unit, become U+FFFD.
std::u16string Utf32Units(ByteView bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 4 + 1);
  std::size_t i = 0;
  for (; i + 3 < bytes.size(); i += 4) {
    std::uint32_t c = bigEndian ? (std::uint32_t{bytes[i]} << 24 | std::uint32_t{bytes[i + 1]} << 16 |
                                   std::uint32_t{bytes[i + 2]} << 8 | bytes[i + 3])
                                : (std::uint32_t{bytes[i + 3]} << 24 | std::uint32_t{bytes[i + 2]} << 16 |
                                   std::uint32_t{bytes[i + 1]} << 8 | bytes[i]);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      units.push_back(u'\uFFFD');
    } else if (c >= 0x10000) {
      // U+1F600 leaves 0xF600 here: the upper ten bits (0x3D) give 0xD83D and the lower ten
      // (0x200) give 0xDE00.
      c -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(c));
    }
  }
  if (i < bytes.size()) units.push_back(u'\uFFFD');
  return units;
}

}  // namespace

std::string DecodeUtf8(ByteView bytes) {
  // The detour through UTF-16 is what puts U+FFFD in place of invalid sequences; returning the
  // bytes directly would let them through.
  return platform::Utf16ToUtf8(platform::Utf8ToUtf16(ToText(bytes)));
}

std::string DecodeTextWithByteOrderMark(ByteView content) {
  if (StartsWith(content, {0xEF, 0xBB, 0xBF})) return DecodeUtf8(content.subspan(3));
  // The UTF-32 LE mark begins with the UTF-16 LE mark FF FE, so it has to be tested first;
  // otherwise such text would be read as UTF-16. In turn, UTF-16 LE text that starts with U+0000
  // is taken as UTF-32.
  if (StartsWith(content, {0xFF, 0xFE, 0x00, 0x00}))
    return platform::Utf16ToUtf8(Utf32Units(content.subspan(4), false));
  if (StartsWith(content, {0x00, 0x00, 0xFE, 0xFF}))
    return platform::Utf16ToUtf8(Utf32Units(content.subspan(4), true));
  if (StartsWith(content, {0xFF, 0xFE})) return platform::Utf16ToUtf8(Utf16Units(content.subspan(2), false));
  if (StartsWith(content, {0xFE, 0xFF})) return platform::Utf16ToUtf8(Utf16Units(content.subspan(2), true));
  return DecodeUtf8(content);
}

}  // namespace zt::util
