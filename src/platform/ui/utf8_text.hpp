#pragma once
// UTF-8 texts counted in code points, as text positions are.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt::platform {

// std::invalid_argument for bytes that are no UTF-8 (overlong forms and surrogates included).
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);
// std::invalid_argument for a value beyond U+10FFFF or a surrogate.
std::string EncodeUtf8(std::uint32_t codePoint);
std::string EncodeUtf8(const std::vector<std::uint32_t>& codePoints);

}  // namespace zt::platform
