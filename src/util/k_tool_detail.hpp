#pragma once
// Rules the framework tool class's files share.
#include <cstdint>
#include <limits>

namespace zt::util::k_tool_detail {

inline constexpr std::int32_t kNoValue = std::numeric_limits<std::int32_t>::min();

// A float to 32 bits; NaN and values out of range give kNoValue, never an undefined conversion.
inline std::int32_t ToInt32OrNoValue(float value) {
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) return kNoValue;
  return static_cast<std::int32_t>(value);
}

}  // namespace zt::util::k_tool_detail
