/*
 * Reads integers and floating numbers from text. The parsers report an Outcome and set the value
 * only when it is Ok; OrThrow turns the two failures into different exceptions, while OrNothing
 * turns both into an empty optional. The public functions just pair a type with a parser and one
 * of these wrappers. Integers are gathered as an unsigned magnitude and then checked against the
 * target type, and floating text is rewritten for from_chars.
 */
#include "platform/text/number_parse.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/text/composite_format.hpp"

namespace zt::platform {
namespace {

enum class Outcome { Ok, Malformed, Overflow };

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Leading blanks; trailing blanks and the NUL characters .NET tolerates at the very end.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  // NULs go before blanks, so a NUL that has a blank after it remains and makes the text
  // malformed.
  return s;
}

struct IntegerText {
  bool negative = false;
  std::uint64_t magnitude = 0;
  bool huge = false;  // more than 64 bits
};

// Keeps reading after the magnitude has outgrown 64 bits, so that a bad character later on still
// counts as malformed and not as overflow.
Outcome ReadInteger(std::string_view text, IntegerText& out) {
  std::string_view s = TrimBlanks(text);
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    out.negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return Outcome::Malformed;
  for (char c : s) {
    if (!IsDigit(c)) return Outcome::Malformed;
    unsigned d = static_cast<unsigned>(c - '0');
    // Tests before multiplying, since the product itself could wrap around.
    if (out.magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
      out.huge = true;
    else if (!out.huge)
      out.magnitude = out.magnitude * 10 + d;
  }
  return Outcome::Ok;
}

template <typename T>
Outcome ParseInteger(std::string_view text, T& value) {
  IntegerText n;
  if (ReadInteger(text, n) != Outcome::Ok) return Outcome::Malformed;
  if (n.huge) return Outcome::Overflow;
  using Limits = std::numeric_limits<T>;
  if (n.negative) {
    // A signed type reaches one further below zero than above it. For an unsigned type the limit
    // is 0, so "-0" is accepted and "-1" overflows.
    std::uint64_t limit = Limits::is_signed ? static_cast<std::uint64_t>(Limits::max()) + 1 : 0;
    if (n.magnitude > limit) return Outcome::Overflow;
    // Subtracting one before the negation and one after it reaches the smallest int64 without
    // signed overflow. Zero is taken apart because magnitude - 1 would wrap.
    value = n.magnitude == 0 ? T(0) : static_cast<T>(-static_cast<std::int64_t>(n.magnitude - 1) - 1);
  } else {
    if (n.magnitude > static_cast<std::uint64_t>(Limits::max())) return Outcome::Overflow;
    value = static_cast<T>(n.magnitude);
  }
  return Outcome::Ok;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Expects trimmed text and compares the sign as part of the word; only ASCII letters are matched
// without regard to case.
template <typename F>
bool Symbol(std::string_view s, F& value) {
  constexpr F inf = std::numeric_limits<F>::infinity();
  if (EqualsNoCase(s, "Infinity") || EqualsNoCase(s, "+Infinity")) {
    value = inf;
  } else if (EqualsNoCase(s, "-Infinity")) {
    value = -inf;
  } else if (EqualsNoCase(s, "NaN") || EqualsNoCase(s, "+NaN") || EqualsNoCase(s, "-NaN")) {
    value = std::numeric_limits<F>::quiet_NaN();
  } else {
    return false;
  }
  return true;
}

template <typename F>
Outcome ParseFloating(std::string_view text, F& value) {
  std::string_view s = TrimBlanks(text);
  if (Symbol(s, value)) return Outcome::Ok;
  // Rewrite into the plain grammar of from_chars: digits, point, exponent.
  std::string plain;
  std::size_t i = 0;
  // The sign is kept out of `plain`, as from_chars rejects a plus, and is applied at the end, so
  // "-0" gives negative zero.
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  bool digits = false;
  int magnitude = 0;  // decimal exponent of the leading digit, roughly: sign of the overflow
  bool leading = true;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      digits = true;
      if (s[i] != '0') leading = false;
      if (!leading) ++magnitude;
      plain.push_back(s[i]);
    } else if (s[i] == ',' && digits) {
      continue;  // thousands separators anywhere after the first digit, before the point
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    plain.push_back('.');
    for (++i; i < s.size() && IsDigit(s[i]); ++i) {
      digits = true;
      if (leading && s[i] == '0') --magnitude;
      if (s[i] != '0') leading = false;
      plain.push_back(s[i]);
    }
  }
  if (!digits) return Outcome::Malformed;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
    // Without a digit after the 'e', `i` stays on the 'e' and the check for leftover text rejects
    // input such as "1e".
    if (j < s.size() && IsDigit(s[j])) {
      for (; j < s.size() && IsDigit(s[j]); ++j)
        if (exponent < 100000000) exponent = exponent * 10 + (s[j] - '0');
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }
  if (i != s.size()) return Outcome::Malformed;
  if (exponent != 0) {
    plain.push_back('e');
    plain += std::to_string(exponent);
  }
  F parsed{};
  auto result = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  // from_chars reports too large and too small with the same code, so the direction comes from the
  // digits: "12e400" has 2 + 400 and overflows, "0.001e-400" has -2 - 400 and becomes zero.
  if (result.ec == std::errc::result_out_of_range) {
    // Only zeros were read, so the value is zero whatever the exponent says.
    if (leading) {
      parsed = 0;
    } else if (magnitude + exponent > 0) {
      return Outcome::Overflow;
    } else {
      parsed = 0;  // too small for the type: zero, as .NET reads it
    }
  } else if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) {
    return Outcome::Malformed;
  }
  if (std::isinf(parsed)) return Outcome::Overflow;
  value = negative ? -parsed : parsed;
  return Outcome::Ok;
}

// The text is quoted in both messages, and `type` is the name shown to the reader of the error.
template <typename T, typename Parser>
T OrThrow(std::string_view text, const char* type, Parser parse) {
  T value{};
  switch (parse(text, value)) {
    case Outcome::Ok:
      return value;
    case Outcome::Overflow:
      throw NumberOverflowError("Value was either too large or too small for " + std::string(type) + ": \"" +
                                std::string(text) + "\"");
    case Outcome::Malformed:
      break;
  }
  throw FormatError("The input string \"" + std::string(text) + "\" was not in a correct format for " + type +
                    ".");
}

template <typename T, typename Parser>
std::optional<T> OrNothing(std::string_view text, Parser parse) {
  T value{};
  if (parse(text, value) != Outcome::Ok) return std::nullopt;
  return value;
}

}  // namespace

std::int32_t ParseInt32(std::string_view t) {
  return OrThrow<std::int32_t>(t, "Int32", ParseInteger<std::int32_t>);
}
std::int64_t ParseInt64(std::string_view t) {
  return OrThrow<std::int64_t>(t, "Int64", ParseInteger<std::int64_t>);
}
std::uint8_t ParseByte(std::string_view t) {
  return OrThrow<std::uint8_t>(t, "Byte", ParseInteger<std::uint8_t>);
}
// Parsed directly as a float, so the range is that of single precision: "1e39" overflows here but
// is a valid double.
float ParseSingle(std::string_view t) {
  return OrThrow<float>(t, "Single", ParseFloating<float>);
}
double ParseDouble(std::string_view t) {
  return OrThrow<double>(t, "Double", ParseFloating<double>);
}

std::optional<std::int32_t> TryParseInt32(std::string_view t) {
  return OrNothing<std::int32_t>(t, ParseInteger<std::int32_t>);
}
std::optional<std::int64_t> TryParseInt64(std::string_view t) {
  return OrNothing<std::int64_t>(t, ParseInteger<std::int64_t>);
}
std::optional<std::uint8_t> TryParseByte(std::string_view t) {
  return OrNothing<std::uint8_t>(t, ParseInteger<std::uint8_t>);
}
// "NaN" and "Infinity" count as success, so a result that is present need not be finite.
std::optional<float> TryParseSingle(std::string_view t) {
  return OrNothing<float>(t, ParseFloating<float>);
}
std::optional<double> TryParseDouble(std::string_view t) {
  return OrNothing<double>(t, ParseFloating<double>);
}

}  // namespace zt::platform
