#include "util/text_decoding.hpp"

#include "util/errors.hpp"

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

}  // namespace

std::string DecodeTextWithByteOrderMark(ByteView content) {
  if (StartsWith(content, {0xEF, 0xBB, 0xBF})) return ToText(content.subspan(3));
  if (StartsWith(content, {0xFF, 0xFE, 0x00, 0x00}) || StartsWith(content, {0x00, 0x00, 0xFE, 0xFF}) ||
      StartsWith(content, {0xFF, 0xFE}) || StartsWith(content, {0xFE, 0xFF})) {
    throw UtilError("UTF-16/UTF-32 text files are not readable yet");
  }
  return ToText(content);
}

}  // namespace zt::util
