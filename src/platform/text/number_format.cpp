/*
 * Formats integers and floating numbers from one shared form, a decimal digit string with a scale
 * and a sign. The FormatNumber overloads start the work, and FormatInteger or FormatFloating reads
 * the format string and picks a path: a standard letter leads to General, Fixed or Standard, other
 * text goes to Custom as a pattern. Where digits must be cut, RoundAt runs first, because the
 * writers copy digits and do not round. Hexadecimal output alone works from the raw bits. Nothing
 * is kept between calls, and an invalid specifier ends in a FormatError.
 */
#include "platform/text/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/text/composite_format.hpp"

namespace zt::platform {
namespace {

// A decimal number as .NET's formatter holds it: value = 0.digits x 10^scale, digits without
// leading or trailing zeros (empty for zero).
struct Decimal {
  // 1200 is held as "12" with scale 4, and 0.05 as "5" with scale -1.
  std::string digits;
  int scale = 0;
  bool negative = false;
  bool floating = false;  // floating numbers keep the sign of a zero result ("-0.00")
};

// Concatenation without operator+ on temporaries (GCC 12 warns falsely about those).
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

// Restores the form without outer zeros. Each leading zero removed lowers the scale by one, so
// "0012" with scale 4 becomes "12" with scale 2; trailing zeros go without touching the scale.
void Trim(Decimal& n) {
  std::size_t start = n.digits.find_first_not_of('0');
  if (start == std::string::npos) {
    n.digits.clear();
    n.scale = 0;
    return;
  }
  n.scale -= static_cast<int>(start);
  n.digits.erase(0, start);
  n.digits.erase(n.digits.find_last_not_of('0') + 1);
}

Decimal FromMagnitude(std::uint64_t magnitude, bool negative) {
  Decimal n;
  n.digits = std::to_string(magnitude);
  // The scale is taken before trimming, so it still counts the zeros that Trim removes from the
  // end.
  n.scale = static_cast<int>(n.digits.size());
  n.negative = negative;
  Trim(n);
  return n;
}

// Parses the output of to_chars in scientific form ("d.ddde+XX").
Decimal FromScientific(std::string_view text, bool negative) {
  Decimal n;
  n.negative = negative;
  n.floating = true;
  std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') n.digits.push_back(c);
  int exponent = 0;
  std::string_view exp = text.substr(e + 1);
  // from_chars accepts a minus sign but not a plus sign, so the plus has to go first.
  if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  // The text has one digit before its point and Decimal has none, hence the extra one: "1.5e+03"
  // becomes "15" with scale 4.
  n.scale = exponent + 1;
  Trim(n);
  return n;
}

// Every digit of the binary value (a double has at most 767 significant ones).
Decimal Exact(double value) {
  char buffer[1024];
  // The sign is taken from signbit and not from the text, so negative zero keeps its sign.
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 767);
  return FromScientific(std::string_view(buffer, result.ptr), std::signbit(value));
}

// Gives the fewest digits that read back to the same F. A float must arrive here as a float:
// widened to double first, 0.1f would need many more digits than "1".
template <typename F>
Decimal Shortest(F value) {
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  return FromScientific(std::string_view(buffer, result.ptr), std::signbit(value));
}

// Keeps `pos` digits, rounding half away from zero on the digit that follows.
void RoundAt(Decimal& n, int pos) {
  int size = static_cast<int>(n.digits.size());
  // A negative position means even the first digit lies below the rounding place, so the value
  // becomes zero: 0.004 at one decimal has scale -2 and position -1.
  if (pos < 0) {
    n.digits.clear();
  } else if (pos < size) {
    bool up = n.digits[pos] >= '5';
    n.digits.resize(pos);
    if (up) {
      // The carry drops the nines it passes: 1996 kept to three digits goes from "199" to "2" with
      // the scale still 4, which is 2000.
      int i = pos;
      while (i > 0 && n.digits[i - 1] == '9') --i;
      n.digits.resize(i);
      if (i > 0) {
        ++n.digits[i - 1];
      } else {
        // Only nines were kept, or no digit at all, so the number gains a place: 996 at two digits
        // becomes "1" with scale 4, and 0.5 at position 0 becomes 1.
        n.digits.assign(1, '1');
        ++n.scale;
      }
    }
  }
  // Cutting and carrying can leave zeros at the end, and later code tests for zero by empty
  // digits, so the trimmed form is restored here.
  std::size_t last = n.digits.find_last_not_of('0');
  n.digits.erase(last == std::string::npos ? 0 : last + 1);
  if (n.digits.empty()) {
    n.scale = 0;
    if (!n.floating) n.negative = false;
  }
}

// An index outside the digits reads as '0'. This supplies both the trimmed zeros at the end and,
// through negative indexes, the zeros just after the point.
char DigitAt(const Decimal& n, int index) {
  return index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[index] : '0';
}

std::string Group(const std::string& integral) {
  std::string out;
  int size = static_cast<int>(integral.size());
  for (int i = 0; i < size; ++i) {
    // A comma goes in when the digits still to come are a multiple of three: "1234567" gets one
    // before index 1 and one before index 4.
    if (i > 0 && (size - i) % 3 == 0) out.push_back(',');
    out.push_back(integral[i]);
  }
  return out;
}

// Writes the magnitude only; the caller adds the sign. Digits past `decimals` are cut off, so the
// number must already be rounded to that place.
std::string Fixed(const Decimal& n, int decimals, bool grouped) {
  std::string integral;
  for (int i = 0; i < n.scale; ++i) integral.push_back(DigitAt(n, i));
  if (integral.empty()) integral.assign(1, '0');
  std::string out = grouped ? Group(integral) : integral;
  if (decimals > 0) {
    out.push_back('.');
    // For 0.05 the scale is -1, so the indexes run -1, 0 and give "05".
    for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(n, n.scale + i));
  }
  return out;
}

// Pads the exponent to `minDigits`: 5 is written "E+05" with two and "E+005" with three.
std::string Exponent(int exponent, char letter, int minDigits) {
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return Joined({std::string_view(&letter, 1), exponent < 0 ? "-" : "+", digits});
}

// `maxDigits` decides only when exponent form starts; it cuts nothing, so callers round
// beforehand. 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and becomes "1E-05".
std::string General(const Decimal& n, int maxDigits, char letter) {
  int pos = n.scale;
  bool scientific = false;
  if (pos > maxDigits || pos < -3) {
    pos = 1;
    scientific = true;
  }
  std::string out = n.negative ? "-" : "";
  std::size_t d = 0;
  if (pos > 0) {
    // Zeros fill the places up to the point once the digits run out, as for 1200 held as "12".
    for (; pos > 0; --pos) out.push_back(d < n.digits.size() ? n.digits[d++] : '0');
  } else {
    out.push_back('0');
  }
  if (d < n.digits.size() || pos < 0) {
    out.push_back('.');
    for (; pos < 0; ++pos) out.push_back('0');
    out.append(n.digits, d);
  }
  if (scientific) out += Exponent(n.digits.empty() ? 0 : n.scale - 1, letter, 2);
  return out;
}

struct Specifier {
  char letter = 0;     // 0: custom pattern
  int precision = -1;  // -1: none given
};

// A letter alone or followed by digits only is a standard specifier, so "N2" gives N with 2.
// Anything else, such as "0.00" or "dd", returns letter 0 and is read as a custom pattern.
Specifier ParseSpecifier(std::string_view format) {
  if (format.empty()) return {'G', -1};
  char c = format[0];
  bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!letter) return {};
  if (format.size() == 1) return {c, -1};
  long long precision = 0;
  for (std::size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9') return {};
    precision = precision * 10 + (format[i] - '0');
    // Checking after each digit keeps the sum far from overflow and lets the result fit an int.
    if (precision > 999999999) throw FormatError("Format specifier precision is too large.");
  }
  return {c, static_cast<int>(precision)};
}

[[noreturn]] void BadSpecifier() {
  throw FormatError("Format specifier was invalid.");
}

// The shared standard formats (F, N, P, E, C) on a decimal; other letters are the caller's.
bool Standard(Decimal n, Specifier specifier, std::string& out) {
  // Clearing this bit turns an ASCII lower-case letter into upper case; ParseSpecifier lets no
  // other characters through.
  char upper = static_cast<char>(specifier.letter & ~0x20);
  int p = specifier.precision;
  switch (upper) {
    case 'F':
    case 'N': {
      if (p < 0) p = 2;
      // The scale counts the digits before the point, so adding p gives the digits to keep: 12.375
      // with p = 2 keeps four of "12375" and rounds to 12.38.
      RoundAt(n, n.scale + p);
      out = Joined({n.negative ? "-" : "", Fixed(n, p, upper == 'N')});
      return true;
    }
    case 'P': {
      if (p < 0) p = 2;
      // Two more on the scale multiplies by 100. Zero has no digits and keeps its scale of 0.
      if (!n.digits.empty()) n.scale += 2;
      RoundAt(n, n.scale + p);
      out = Joined({n.negative ? "-" : "", Fixed(n, p, true), " %"});
      return true;
    }
    case 'C': {
      if (p < 0) p = 2;
      RoundAt(n, n.scale + p);
      std::string body = Fixed(n, p, true);
      // Negative amounts are put in parentheses and get no minus sign.
      out = n.negative ? Joined({"(\u00A4", body, ")"}) : Joined({"\u00A4", body});
      return true;
    }
    case 'E': {
      if (p < 0) p = 6;
      // One digit stands before the point and p after it: 12345.678 with p = 2 keeps "123" and
      // gives "1.23E+004".
      RoundAt(n, p + 1);
      out.clear();
      if (n.negative) out.push_back('-');
      out.push_back(DigitAt(n, 0));
      if (p > 0) {
        out.push_back('.');
        for (int i = 1; i <= p; ++i) out.push_back(DigitAt(n, i));
      }
      // Zero has scale 0, which would give exponent -1, so its exponent is set to 0.
      out += Exponent(n.digits.empty() ? 0 : n.scale - 1, specifier.letter == 'e' ? 'e' : 'E', 3);
      return true;
    }
    default:
      return false;
  }
}

// ---- custom patterns ("0.00", "#,##0", "##,###", "0.#%", "pos;neg;zero") ----

std::vector<std::string> Sections(std::string_view pattern) {
  std::vector<std::string> sections(1);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back().push_back(c);
    if (c == '\\' && i + 1 < pattern.size()) {
      sections.back().push_back(pattern[++i]);
    } else if (c == '\'' || c == '"') {
      while (++i < pattern.size()) {
        sections.back().push_back(pattern[i]);
        if (pattern[i] == c) break;
      }
    }
  }
  return sections;
}

// What one pattern section asks for. Render must be given the layout of the very section it
// writes.
struct Layout {
  int integerPlaces = 0;  // '#' and '0' before the decimal point
  int minInteger = 0;     // digits forced by '0' before the point
  int fractionPlaces = 0;
  // Position of the last '0' after the point; zeros at the end of the fraction are dropped down to
  // this count. "0.0#0#" has four places and a minimum of three.
  int minFraction = 0;
  bool grouped = false;
  int scaleAdjust = 0;  // %: +2, per mille: +3, trailing commas: -3 each
};

Layout Analyse(std::string_view s) {
  Layout l;
  bool afterPoint = false;
  int firstZero = -1;  // index among integer places of the first '0'
  int commaRun = 0;    // commas directly before the point or the end (scaling)
  bool seenDigit = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '#' || c == '0') {
      // A comma between integer placeholders means grouping, while commas right before the point
      // or the end divide by 1000 each. "#,##0," does both and writes 1234567 as "1,235".
      if (commaRun > 0 && !afterPoint) l.grouped = true;
      commaRun = 0;
      seenDigit = true;
      if (afterPoint) {
        ++l.fractionPlaces;
        if (c == '0') l.minFraction = l.fractionPlaces;
      } else {
        if (c == '0' && firstZero < 0) firstZero = l.integerPlaces;
        ++l.integerPlaces;
      }
    } else if (c == '.') {
      if (!afterPoint) {
        afterPoint = true;
        l.scaleAdjust -= 3 * commaRun;
        commaRun = 0;
      }
    } else if (c == ',') {
      if (seenDigit && !afterPoint) ++commaRun;
    } else if (c == '%') {
      l.scaleAdjust += 2;
    } else if (s.substr(i, 3) == "\u2030") {
      l.scaleAdjust += 3;
      // The sign takes three bytes in UTF-8; the loop's own step covers the third.
      i += 2;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      while (++i < s.size() && s[i] != c) {
      }
    }
  }
  if (!afterPoint) l.scaleAdjust -= 3 * commaRun;
  // Every place from the first '0' to the point is forced, so "#0##" needs three digits.
  if (firstZero >= 0) l.minInteger = l.integerPlaces - firstZero;
  return l;
}

std::string Render(std::string_view s, const Layout& l, Decimal n, bool withSign) {
  if (!n.digits.empty()) n.scale += l.scaleAdjust;
  RoundAt(n, n.scale + l.fractionPlaces);
  std::string integral;
  // Stays empty for a value below one, so "#.##" writes 0.5 as ".5".
  for (int i = 0; i < n.scale; ++i) integral.push_back(DigitAt(n, i));
  if (static_cast<int>(integral.size()) < l.minInteger)
    integral.insert(0, l.minInteger - integral.size(), '0');
  std::string fraction;
  for (int i = 0; i < l.fractionPlaces; ++i) fraction.push_back(DigitAt(n, n.scale + i));
  while (static_cast<int>(fraction.size()) > l.minFraction && fraction.back() == '0') fraction.pop_back();

  const int length = static_cast<int>(integral.size());
  auto emitDigit = [&](std::string& out, int index) {  // index into `integral`
    out.push_back(integral[index]);
    // Grouping counts the digits left before the point, not the placeholders, so it also holds for
    // digits beyond the pattern.
    int fromPoint = length - 1 - index;
    if (l.grouped && fromPoint > 0 && fromPoint % 3 == 0) out.push_back(',');
  };

  // The sign is decided after rounding: -0.001 in "0.00" is written without a minus.
  std::string out = (withSign && n.negative && !n.digits.empty()) ? "-" : "";
  bool afterPoint = false;
  int place = 0;          // integer placeholder seen so far
  int fractionIndex = 0;  // fraction placeholder seen so far
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '#' || c == '0') {
      if (afterPoint) {
        if (fractionIndex < static_cast<int>(fraction.size())) out.push_back(fraction[fractionIndex]);
        ++fractionIndex;
        continue;
      }
      int fromPoint = l.integerPlaces - 1 - place;  // the place's power of ten
      // Digits and placeholders are lined up at the point. "0-00" has three places, so 1234 starts
      // at index 1, the surplus "1" is written first, and the result is "12-34". With too few
      // digits the index is negative and the placeholder prints nothing.
      int index = length - 1 - fromPoint;
      if (place == 0)
        for (int k = 0; k < index; ++k) emitDigit(out, k);  // digits beyond the placeholders
      if (index >= 0) emitDigit(out, index);
      ++place;
    } else if (c == '.') {
      if (!afterPoint) {
        afterPoint = true;
        // The point is left out when no fraction digits remain, so "0.##" writes 3 as "3".
        if (!fraction.empty()) out.push_back('.');
      }
    } else if (c == ',') {
      // grouping or scaling marker, never printed
    } else if (c == '\\') {
      if (i + 1 < s.size()) out.push_back(s[++i]);
    } else if (c == '\'' || c == '"') {
      while (++i < s.size() && s[i] != c) out.push_back(s[i]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Custom(const Decimal& number, std::string_view pattern) {
  std::vector<std::string> sections = Sections(pattern);
  // Repeats the scaling and rounding of Render on a copy, to learn whether the section would show
  // only zero. With "0.0;(0.0);-" both 0.01 and -0.01 therefore use the third section.
  auto rounded = [&](const std::string& section) {
    Decimal n = number;
    Layout l = Analyse(section);
    if (!n.digits.empty()) n.scale += l.scaleAdjust;
    RoundAt(n, n.scale + l.fractionPlaces);
    return n.digits.empty();
  };
  if (sections.size() == 1) return Render(sections[0], Analyse(sections[0]), number, true);
  // Two or three sections: positive;negative[;zero]. An empty negative section uses the positive one.
  bool negative = number.negative && !number.digits.empty();
  // Index 1 exists here, because a pattern with one section has already returned.
  std::size_t index = negative ? 1 : 0;
  if (sections[index].empty()) index = 0;
  const std::string& chosen = sections[index];
  if (rounded(chosen) && sections.size() >= 3)
    return Render(sections[2], Analyse(sections[2]), number, false);
  // The negative section carries its own sign; the positive one used for a negative number adds "-".
  return Render(chosen, Analyse(chosen), number, index == 0);
}

// `n` serves the decimal formats and `rawBits`, the two's complement value, serves hexadecimal.
std::string FormatInteger(Decimal n, std::uint64_t rawBits, int bits, std::string_view format) {
  Specifier specifier = ParseSpecifier(format);
  if (specifier.letter == 0) return Custom(n, format);
  char upper = static_cast<char>(specifier.letter & ~0x20);
  std::string out;
  switch (upper) {
    case 'G':
    case 'R':
      // Only a positive precision on G rounds: 12345 with "G2" becomes "1.2E+04". Otherwise all
      // digits are written.
      if (specifier.precision > 0 && upper == 'G') {
        RoundAt(n, specifier.precision);
        return General(n, specifier.precision, specifier.letter == 'g' ? 'e' : 'E');
      }
      return Joined({n.negative ? "-" : "", Fixed(n, 0, false)});
    // The precision is a minimum digit count without the sign, so -5 with "D3" is "-005".
    case 'D': {
      std::string digits = Fixed(n, 0, false);
      if (static_cast<int>(digits.size()) < specifier.precision)
        digits.insert(0, specifier.precision - digits.size(), '0');
      return Joined({n.negative ? "-" : "", digits});
    }
    case 'X': {
      // Masking removes the sign extension of narrow types: -1 with 8 bits gives FF. Width 64 is
      // handled apart because shifting a 64-bit value by 64 is undefined.
      std::uint64_t v = bits >= 64 ? rawBits : (rawBits & ((std::uint64_t{1} << bits) - 1));
      char buffer[32];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, v, 16);
      std::string digits(buffer, result.ptr);
      if (specifier.letter == 'X') std::transform(digits.begin(), digits.end(), digits.begin(), ::toupper);
      if (static_cast<int>(digits.size()) < specifier.precision)
        digits.insert(0, specifier.precision - digits.size(), '0');
      return digits;
    }
    default:
      if (Standard(n, specifier, out)) return out;
      BadSpecifier();
  }
}

std::string Special(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

template <typename F>
std::string FormatFloating(F value, std::string_view format, int defaultDigits) {
  Specifier specifier = ParseSpecifier(format);
  if (!std::isfinite(value)) {
    // The letter is still checked for NaN and the infinities, so "X" fails for them as it does for
    // finite values; a custom pattern is ignored.
    if (specifier.letter != 0 && std::string_view("GgRrFfNnPpEeCc").find(specifier.letter) == std::string_view::npos)
      BadSpecifier();
    return Special(value);
  }
  if (specifier.letter == 0) {
    // Custom patterns start from 15 (single precision: 7) significant digits, as .NET does.
    Decimal n = Exact(static_cast<double>(value));
    RoundAt(n, defaultDigits);
    return Custom(n, format);
  }
  char upper = static_cast<char>(specifier.letter & ~0x20);
  if (upper == 'R' || (upper == 'G' && specifier.precision <= 0)) {
    Decimal n = Shortest(value);
    // The limit grows with the digits, so a 17-digit whole number stays plain, while 1E+15 has one
    // digit but scale 16, above 15, and takes exponent form.
    return General(n, std::max(static_cast<int>(n.digits.size()), defaultDigits),
                   specifier.letter == 'g' ? 'e' : 'E');
  }
  // Rounding works on the exact binary value: 1.005 is stored slightly below that, so "F2" gives
  // "1.00".
  Decimal n = Exact(static_cast<double>(value));
  if (upper == 'G') {
    RoundAt(n, specifier.precision);
    return General(n, specifier.precision, specifier.letter == 'g' ? 'e' : 'E');
  }
  std::string out;
  if (Standard(n, specifier, out)) return out;
  BadSpecifier();
}

}  // namespace

std::string FormatNumber(std::int64_t value, std::string_view format, int bits) {
  // Negating in unsigned arithmetic also works for the smallest value, whose magnitude does not
  // fit in int64.
  std::uint64_t magnitude =
      value < 0 ? (~static_cast<std::uint64_t>(value) + 1) : static_cast<std::uint64_t>(value);
  return FormatInteger(FromMagnitude(magnitude, value < 0), static_cast<std::uint64_t>(value), bits, format);
}

std::string FormatNumber(std::uint64_t value, std::string_view format, int bits) {
  return FormatInteger(FromMagnitude(value, false), value, bits, format);
}

std::string FormatNumber(double value, std::string_view format) {
  return FormatFloating(value, format, 15);
}

// The value stays a float until FormatFloating has picked a path, so its shortest digits are those
// of single precision.
std::string FormatNumber(float value, std::string_view format) {
  return FormatFloating(value, format, 7);
}

}  // namespace zt::platform
