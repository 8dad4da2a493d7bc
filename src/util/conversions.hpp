#pragma once
// Number conversions of script values, in the invariant culture. nil gives 0, booleans 1 and 0,
// floating numbers round half to even; text follows the .NET number grammar. A value outside
// the target range raises platform::NumberOverflowError, a text that does not parse
// platform::FormatError.
#include <cstdint>

#include "util/script_value.hpp"

namespace zt::util {

std::int32_t ToInt32Value(const ScriptValue& value);
std::int64_t ToInt64Value(const ScriptValue& value);
// The value as a 32-bit float, widened, rounded to 2 decimals (half to even), narrowed again.
float ToFloatTwoDecimals(const ScriptValue& value);

}  // namespace zt::util
