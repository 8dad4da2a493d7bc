/*
 * Converts bytes to Base64 text and back through 24-bit groups, three bytes against four symbols.
 * Encoding pads a short last group; decoding first drops white space, then checks the length, and
 * only then strips the padding.
 */
#include "platform/text/base64.hpp"

#include "platform/text/composite_format.hpp"

namespace zt::platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

[[noreturn]] void Invalid(std::string_view why) {
  throw FormatError("The input is not a valid Base-64 string: " + std::string(why));
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // The unsigned cast keeps bytes above 0x7F from being sign-extended into the neighbouring bits.
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    unsigned v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(v >> shift) & 0x3F]);
  }
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing bytes count as zero bits: the single byte "M" (0x4D) gives the values 19 and 16,
    // so "TQ==".
    unsigned v = at(i) << 16;
    if (rest == 2) v |= at(i + 1) << 8;
    out.push_back(kAlphabet[(v >> 18) & 0x3F]);
    out.push_back(kAlphabet[(v >> 12) & 0x3F]);
    out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 0x3F] : '=');
    out.push_back('=');
  }
  return out;
}

std::string Base64Decode(std::string_view text) {
  std::string symbols;
  symbols.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') symbols.push_back(c);
  if (symbols.size() % 4 != 0) Invalid("its length is not a multiple of 4");
  // At most two "=" are taken as padding; a third stays among the symbols, where Value returns -1
  // and the input is refused.
  std::size_t padding = 0;
  while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;
  std::string out;
  out.reserve(symbols.size() / 4 * 3);
  unsigned buffer = 0;
  int bits = 0;
  for (std::size_t i = 0; i < symbols.size() - padding; ++i) {
    int v = Value(symbols[i]);
    if (v < 0) Invalid("it holds a character outside the alphabet");
    buffer = ((buffer << 6) | static_cast<unsigned>(v)) & 0xFFFFFF;
    bits += 6;
    // A byte is written as soon as 8 bits are waiting. For "TQ==" 12 bits arrive, 8 are written
    // and the last 4 are dropped.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  return out;
}

}  // namespace zt::platform
