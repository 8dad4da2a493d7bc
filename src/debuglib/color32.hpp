#pragma once
// An 8-bit RGBA colour, as rich-text colour tags print it.
#include <cstdint>

namespace zt::debuglib {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  bool operator==(const Color32&) const = default;
};

}  // namespace zt::debuglib
