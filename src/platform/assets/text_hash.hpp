#pragma once
// A hash for tables keyed by std::string that are searched with string views, so a lookup needs
// no copy of the name (use it with std::equal_to<>).
#include <cstddef>
#include <functional>
#include <string_view>

namespace zt::platform {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

}  // namespace zt::platform
