#pragma once
// CBOR documents read with a nesting limit, so a hostile file cannot exhaust the stack of the
// recursive reader.
#include <string_view>

#include <nlohmann/json.hpp>

namespace zt::platform {

inline constexpr std::size_t kMaxCborDepth = 1024;

// Throws BundleFormatError for anything that is not one whole CBOR document within the limit.
nlohmann::json ReadCbor(std::string_view bytes);

}  // namespace zt::platform
