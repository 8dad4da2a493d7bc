#pragma once
// Byte arrays as the utility library passes them around. Lua strings carry them unchanged.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt::util {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline Bytes ToBytes(std::string_view text) {
  auto view = AsBytes(text);
  return Bytes(view.begin(), view.end());
}

inline std::string ToText(ByteView bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace zt::util
