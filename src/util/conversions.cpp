/*
 * Turns a script value of any kind into a 32-bit or 64-bit integer or a two-decimal float. Each
 * conversion visits the variant with one overload per alternative, and text goes to the platform
 * parsers. Range checks come before the narrowing casts, so a value that does not fit throws
 * instead of wrapping.
 */
#include "util/conversions.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/text/number_parse.hpp"
#include "platform/text/rounding.hpp"

namespace zt::util {
namespace {

using platform::NumberOverflowError;

template <class Int>
[[noreturn]] void Overflow() {
  throw NumberOverflowError(sizeof(Int) == 4 ? "Value was either too large or too small for an Int32."
                                             : "Value was either too large or too small for an Int64.");
}

template <class Int>
Int FromInteger(std::int64_t value) {
  if (!std::in_range<Int>(value)) Overflow<Int>();
  return static_cast<Int>(value);
}

template <class Int>
Int FromDouble(double value) {
  // Rounding comes before the range check, so the rounded value decides: for an Int32,
  // 2147483647.4 passes as 2147483647, while 2147483647.5 rounds to 2147483648 and throws.
  double rounded = platform::RoundHalfEven(value);
  // Bounds as doubles: -2^(bits-1) is exact, 2^(bits-1) is the first value past the top.
  constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
  // The largest Int64 has no exact double and would round up to 2^63, so the upper bound is taken
  // from the exact lower one and compared with a strict less-than.
  constexpr double high = -low;
  if (!(rounded >= low && rounded < high)) Overflow<Int>();  // NaN fails too
  return static_cast<Int>(rounded);
}

template <class Int>
Int Convert(const ScriptValue& value, Int (*parse)(std::string_view)) {
  struct Visitor {
    Int (*parse)(std::string_view);
    Int operator()(std::monostate) const { return 0; }
    Int operator()(bool b) const { return b ? 1 : 0; }
    Int operator()(std::int64_t i) const { return FromInteger<Int>(i); }
    Int operator()(double d) const { return FromDouble<Int>(d); }
    Int operator()(const std::string& text) const { return parse(text); }
  };
  return std::visit(Visitor{parse}, value);
}

float ToSingle(const ScriptValue& value) {
  struct Visitor {
    float operator()(std::monostate) const { return 0.0f; }
    float operator()(bool b) const { return b ? 1.0f : 0.0f; }
    float operator()(std::int64_t i) const { return static_cast<float>(i); }
    float operator()(double d) const {
      // Only finite values can overflow here: 1e39 throws, while infinities and NaN carry over to
      // the float unchanged in kind.
      if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw NumberOverflowError("Value was either too large or too small for a Single.");
      }
      return static_cast<float>(d);
    }
    float operator()(const std::string& text) const { return platform::ParseSingle(text); }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace

std::int32_t ToInt32Value(const ScriptValue& value) {
  return Convert<std::int32_t>(value, platform::ParseInt32);
}
std::int64_t ToInt64Value(const ScriptValue& value) {
  return Convert<std::int64_t>(value, platform::ParseInt64);
}

float ToFloatTwoDecimals(const ScriptValue& value) {
  double widened = static_cast<double>(ToSingle(value));
  // Exact midpoints go to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38.
  return static_cast<float>(platform::RoundHalfEven(widened, 2));
}

}  // namespace zt::util
