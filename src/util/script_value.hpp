#pragma once
// A plain Lua value as the conversions receive it: nil, boolean, integer, floating number or text.
#include <cstdint>
#include <string>
#include <variant>

namespace zt::util {

using ScriptValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

}  // namespace zt::util
