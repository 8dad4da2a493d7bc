/*
 * Converts between UTF-8 bytes and code points, strictly in both directions: the decoder throws at
 * the first malformed sequence, and the encoder refuses values that UTF-8 cannot carry. Both use
 * the same surrogate check, and the vector encoder joins the results of the single one.
 */
#include "platform/ui/utf8_text.hpp"

#include <stdexcept>

namespace zt::platform {
namespace {

bool IsSurrogate(std::uint32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

std::vector<std::uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    std::uint32_t c = 0;
    // The lead byte's high bits give the length and its low bits the top of the value: 0xC3 starts
    // two bytes and contributes 0x03.
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      c = lead & 0x07;
    } else {
      throw std::invalid_argument("not UTF-8: a bad lead byte at " + std::to_string(i));
    }
    // Checked before the loop, so that reading the continuation bytes stays inside the text.
    if (i + static_cast<std::size_t>(length) > text.size())
      throw std::invalid_argument("not UTF-8: a sequence cut short at " + std::to_string(i));
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80)
        throw std::invalid_argument("not UTF-8: a bad byte at " + std::to_string(i + k));
      // Six more bits per byte: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
      c = (c << 6) | (next & 0x3F);
    }
    // The smallest value that needs each length, indexed by length, so overlong forms fail: 0xC0
    // 0x80 decodes to 0, below 0x80.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || IsSurrogate(c))
      throw std::invalid_argument("not UTF-8: an invalid sequence at " + std::to_string(i));
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string EncodeUtf8(std::uint32_t c) {
  if (c > 0x10FFFF || IsSurrogate(c)) throw std::invalid_argument("not a code point: " + std::to_string(c));
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC, for example, becomes 0xE2 0x82 0xAC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string EncodeUtf8(const std::vector<std::uint32_t>& codePoints) {
  std::string out;
  for (std::uint32_t c : codePoints) out += EncodeUtf8(c);
  return out;
}

}  // namespace zt::platform
