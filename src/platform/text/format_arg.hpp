#pragma once
// One argument of a composite format: null, bool, integer, floating number (single precision kept
// apart, because its default text has fewer digits), text or date.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/text/date_time.hpp"

namespace zt::platform {

class FormatArg {
 public:
  using Value =
      std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, float, std::string, DateTime>;

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool v) : value_(v) {}
  template <std::signed_integral T>
  requires(!std::same_as<T, char>) FormatArg(T v)
      : value_(static_cast<std::int64_t>(v)), bits_(sizeof(T) * 8) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
      : value_(static_cast<std::uint64_t>(v)), bits_(sizeof(T) * 8) {}
  FormatArg(char c) : value_(std::string(1, c)) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(float v) : value_(v) {}
  FormatArg(std::string v) : value_(std::move(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  // A null pointer is the null argument, as a null string is in .NET.
  FormatArg(const char* v) {
    if (v) value_ = std::string(v);
  }
  FormatArg(DateTime v) : value_(v) {}

  const Value& value() const { return value_; }
  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  // Width in bits of the integer it came from (8, 16, 32, 64): hexadecimal output of a negative
  // value shows that many bits, as the .NET integer types do.
  int bits() const { return bits_; }

  // Text with format `format` (empty: the default text); `format` is ignored for null, bool and text.
  std::string ToString(std::string_view format = {}) const;

 private:
  Value value_;
  int bits_ = 64;
};

}  // namespace zt::platform
