#pragma once
#include <initializer_list>

#include "net/bytes.hpp"

namespace zt::net::testing {

// Bytes written out as numbers, for fixtures that show the wire layout.
inline Bytes Hex(std::initializer_list<int> bytes) {
  Bytes out;
  for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace zt::net::testing
