/*
 * Splits a clock instant into calendar fields and prints such fields by a .NET pattern. Convert
 * does the splitting for both local time and UTC, and the result does not record which was used.
 * FormatDateTime first swaps an empty or one-letter pattern for its full form, then walks it in
 * runs of equal letters, where the run's length picks the form. Names are the fixed English ones,
 * so the output does not depend on the locale.
 */
#include "platform/text/date_time.hpp"

#include <algorithm>
#include <ctime>

#include "platform/text/composite_format.hpp"

namespace zt::platform {
namespace {

// Sunday must come first, as DayOfWeek returns 0 for it. The short names are the first three
// letters of these.
constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

DateTime FromParts(const std::tm& tm, long long subSecondTicks) {
  return DateTime{tm.tm_year + 1900,
                  tm.tm_mon + 1,
                  tm.tm_mday,
                  tm.tm_hour,
                  tm.tm_min,
                  tm.tm_sec,
                  static_cast<int>(subSecondTicks)};
}

DateTime Convert(std::chrono::system_clock::time_point instant, bool local) {
  using namespace std::chrono;
  auto ticks =
      duration_cast<duration<long long, std::ratio<1, 10000000>>>(instant.time_since_epoch()).count();
  long long seconds = ticks / 10000000;
  long long rest = ticks % 10000000;
  // Division truncates toward zero, so instants before 1970 leave a negative remainder. One tick
  // before the epoch gives 0 and -1, corrected here to second -1 and tick 9999999.
  if (rest < 0) {
    rest += 10000000;
    --seconds;
  }
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (local)
    localtime_r(&t, &tm);
  else
    gmtime_r(&t, &tm);
  return FromParts(tm, rest);
}

// Counts years from March, so that a leap day falls at the end of its year, and groups them into
// eras of 400 years, which are 146097 days each. For 1970-01-01 the year becomes 1969, era 4, year
// of era 369 and day 306; days is then 0.
int DayOfWeek(int y, int m, int d) {  // 0 = Sunday
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long long days = static_cast<long long>(era) * 146097 + doe - 719468;  // days since 1970-01-01 (a Thursday)
  // The remainder lies between -6 and 6, so adding 11 keeps it positive before the second modulo;
  // day 0 gives 4, Thursday.
  return static_cast<int>(((days % 7) + 11) % 7);
}

// Pads with zeros but never cuts: 7 at width 2 gives "07", and 2024 at width 3 stays "2024".
std::string Padded(long long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// Each result is longer than one character and is read as a custom pattern. Quoted parts are
// literals, which keeps letters such as the T from being taken as specifiers.
std::string_view Standard(char letter) {
  switch (letter) {
    case 'd':
      return "MM/dd/yyyy";
    case 'D':
      return "dddd, dd MMMM yyyy";
    case 'f':
      return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
      return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g':
      return "MM/dd/yyyy HH:mm";
    case 'G':
      return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M':
      return "MMMM dd";
    case 'o':
    case 'O':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
    case 'r':
    case 'R':
      return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
      return "HH:mm";
    case 'T':
      return "HH:mm:ss";
    case 'u':
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U':
      return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y':
    case 'Y':
      return "yyyy MMMM";
    default:
      throw FormatError("Input string was not in a correct format.");
  }
}

}  // namespace

DateTime DateTime::Now() {
  return Local(std::chrono::system_clock::now());
}
DateTime DateTime::Local(std::chrono::system_clock::time_point instant) {
  return Convert(instant, true);
}
DateTime DateTime::Utc(std::chrono::system_clock::time_point instant) {
  return Convert(instant, false);
}

std::string FormatDateTime(const DateTime& t, std::string_view pattern) {
  if (pattern.empty()) pattern = "G";
  if (pattern.size() == 1) pattern = Standard(pattern[0]);
  std::string out;
  const std::size_t end = pattern.size();
  for (std::size_t i = 0; i < end;) {
    char c = pattern[i];
    std::size_t run = 1;
    while (i + run < end && pattern[i + run] == c) ++run;
    int n = static_cast<int>(run);
    switch (c) {
      case 'y':
        // In 2005, "y" gives "5" and "yy" gives "05"; longer runs print the full year.
        if (n <= 2)
          out += Padded(t.year % 100, n);
        else
          out += Padded(t.year, n);
        break;
      case 'M':
        if (n <= 2)
          out += Padded(t.month, n);
        else
          out += n == 3 ? std::string(kMonths[t.month - 1], 3) : kMonths[t.month - 1];
        break;
      case 'd':
        if (n <= 2) {
          out += Padded(t.day, n);
        } else {
          const char* name = kDays[DayOfWeek(t.year, t.month, t.day)];
          out += n == 3 ? std::string(name, 3) : name;
        }
        break;
      case 'H':
        out += Padded(t.hour, std::min(n, 2));
        break;
      case 'h':
        // On the 12-hour clock hours 0 and 12 both show as 12, and 13 shows as 1.
        out += Padded(t.hour % 12 == 0 ? 12 : t.hour % 12, std::min(n, 2));
        break;
      case 'm':
        out += Padded(t.minute, std::min(n, 2));
        break;
      case 's':
        out += Padded(t.second, std::min(n, 2));
        break;
      case 't':
        out += n == 1 ? (t.hour < 12 ? "A" : "P") : (t.hour < 12 ? "AM" : "PM");
        break;
      case 'g':
        out += "A.D.";
        break;
      case 'f':
      case 'F': {
        // Ticks have seven digits, so a longer run has nothing to print.
        if (n > 7) throw FormatError("Input string was not in a correct format.");
        std::string digits = Padded(t.ticks, 7).substr(0, n);  // truncated, never rounded
        if (c == 'F') {
          // When all digits are zero the search returns npos, and adding 1 wraps it to 0, so the
          // whole text is erased.
          digits.erase(digits.find_last_not_of('0') + 1);
          // A point just before an empty fraction goes too: "ss.FFF" at 5 seconds and 0 ticks
          // prints "05".
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 'K':
      case 'z':
        break;  // the date carries no zone
      case '\'':
      case '"': {
        std::size_t close = pattern.find(c, i + 1);
        if (close == std::string_view::npos) throw FormatError("Input string was not in a correct format.");
        out.append(pattern.substr(i + 1, close - i - 1));
        i = close + 1;
        // The index already stands past the closing quote, so the shared step at the end of the
        // loop must be skipped.
        continue;
      }
      case '\\':
        if (i + 1 >= end) throw FormatError("Input string was not in a correct format.");
        out.push_back(pattern[i + 1]);
        i += 2;
        continue;
      // The extra character also keeps the pattern from being one letter long: "%d" prints the day
      // number, where "d" alone prints the whole date.
      case '%':  // "%d": one specifier on its own
        i += 1;
        continue;
      default:
        // Characters with no meaning of their own, such as "-", ":" and spaces, are copied as they
        // stand, the whole run at once.
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace zt::platform
