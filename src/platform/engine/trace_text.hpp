#pragma once
// Invariant, shortest texts for numbers in the call trace ("0", "0.5", "35").
#include <charconv>
#include <string>

namespace zt::platform::detail {

inline std::string TraceNumber(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace zt::platform::detail
