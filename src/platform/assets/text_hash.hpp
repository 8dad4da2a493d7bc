#pragma once
// A hash for tables keyed by std::string that are searched with string views, so a lookup needs
// no copy of the name (use it with std::equal_to<>).
#include <cstddef>
#include <functional>
#include <string_view>

namespace zt::platform {

struct TextHash {
  using is_transparent = void;
  // Deliberately not noexcept: the standard library then keeps each key's hash in its node, as it
  // does for std::hash<std::string>, and a lookup compares hashes before it reads any key.
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace zt::platform
