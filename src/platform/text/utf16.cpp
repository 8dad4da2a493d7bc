/*
 * Converts between UTF-8 and UTF-16, and measures and cuts UTF-8 text by UTF-16 units. One decoder
 * serves both the conversion and the length count, so the two agree on malformed bytes too.
 * Substrings go through a full UTF-16 copy, are cut there and are encoded back, so offsets are
 * units rather than bytes or characters.
 */
#include "platform/text/utf16.hpp"

#include <stdexcept>

namespace zt::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point; a malformed sequence consumes one byte and gives U+FFFD.
char32_t Next(std::string_view s, std::size_t& i) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  const int extra = (b >= 0xC2 && b <= 0xDF)   ? 1
                    : (b >= 0xE0 && b <= 0xEF) ? 2
                    : (b >= 0xF0 && b <= 0xF4) ? 3
                                               : 0;
  // The last continuation byte sits at i + extra, so that index must exist. A cut tail such as E2
  // 82 gives two replacements, one for each byte.
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return kReplacement;
  }
  // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three
  // following bytes.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      // Skips the lead byte alone, so the byte that broke the sequence is read again as a possible
      // start of its own.
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  // Two-byte forms need no test here, because leads C0 and C1 were already refused above.
  const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return cp;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: a byte gives at most one unit, and the two units of a surrogate pair
  // come from four bytes.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = Next(utf8, i);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here: the upper ten bits 0x3D give D83D, the lower ten 0x200 give
      // DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t u = utf16[i];
    // The bound on i + 1 comes before the read of the next unit, so a high surrogate at the very
    // end falls through to the replacement branch.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      Append(out, 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      Append(out, kReplacement);
    } else {
      Append(out, u);
    }
  }
  return out;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size();) length += Next(utf8, i) >= 0x10000 ? 2 : 1;
  return length;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
  std::u16string units = Utf8ToUtf16(utf8);
  // Compares length with what remains after start; start + length could wrap around for huge
  // values.
  if (start > units.size() || length > units.size() - start)
    throw std::out_of_range("Substring: start " + std::to_string(start) + " and length " +
                            std::to_string(length) + " exceed the text's " + std::to_string(units.size()) +
                            " UTF-16 units");
  // A cut through the middle of a surrogate pair leaves half of it at the edge, which is encoded
  // as U+FFFD.
  return Utf16ToUtf8(std::u16string_view(units).substr(start, length));
}

std::string Utf16Substring(std::string_view utf8, std::size_t start) {
  std::size_t total = Utf16Length(utf8);
  if (start > total)
    throw std::out_of_range("Substring: start " + std::to_string(start) + " exceeds the text's " +
                            std::to_string(total) + " UTF-16 units");
  return Utf16Substring(utf8, start, total - start);
}

}  // namespace zt::platform
