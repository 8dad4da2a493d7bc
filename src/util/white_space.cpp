#include "util/white_space.hpp"

#include <array>

namespace zt::util {
namespace {

// UTF-8 forms of the white space beyond ASCII, and the byte-order mark.
constexpr std::array<std::string_view, 20> kWideSpaces{
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF"};

bool IsAsciiSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Length of the white space at the front of `text` (0 when none).
std::size_t SpaceAtFront(std::string_view text) {
  if (!text.empty() && IsAsciiSpace(text.front())) return 1;
  for (auto space : kWideSpaces)
    if (text.starts_with(space)) return space.size();
  return 0;
}

std::size_t SpaceAtBack(std::string_view text) {
  if (!text.empty() && IsAsciiSpace(text.back())) return 1;
  for (auto space : kWideSpaces)
    if (text.ends_with(space)) return space.size();
  return 0;
}

}  // namespace

std::string TrimWhiteSpace(std::string_view text) {
  while (std::size_t n = SpaceAtFront(text)) text.remove_prefix(n);
  while (std::size_t n = SpaceAtBack(text)) text.remove_suffix(n);
  return std::string(text);
}

}  // namespace zt::util
