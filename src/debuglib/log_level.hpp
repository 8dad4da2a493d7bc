#pragma once
// Levels of the debug library's own facade; unrelated to the framework logger's levels.
#include <cstdint>

namespace zt::debuglib {

enum class LogLevel : std::uint8_t {
  Debug = 0,
  Info = 1,
  Warning = 2,
  Error = 3,
  Fatal = 4,
};

}  // namespace zt::debuglib
