#pragma once
// Invariant number parsing with the .NET grammar.
//   Integers (Int32/Int64/Byte.Parse, NumberStyles.Integer): [blanks][+|-]digits[blanks].
//   Floating (Single/Double.Parse, Float | AllowThousands): [blanks][+|-]digits with "," between them
//   [.digits][e|E[+|-]digits][blanks], or "Infinity", "-Infinity", "NaN" (any case).
// Text that does not fit the grammar raises FormatError; a value outside the type's range raises
// NumberOverflowError. The Try forms return nothing instead of raising.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace zt::platform {

class NumberOverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
std::uint8_t ParseByte(std::string_view text);
float ParseSingle(std::string_view text);
double ParseDouble(std::string_view text);

std::optional<std::int32_t> TryParseInt32(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);
std::optional<std::uint8_t> TryParseByte(std::string_view text);
std::optional<float> TryParseSingle(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

}  // namespace zt::platform
