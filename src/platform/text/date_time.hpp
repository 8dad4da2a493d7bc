#pragma once
// A calendar date and time of day with 100 ns resolution (the engine's tick), and the .NET custom and
// standard date patterns in the invariant culture ("HH:mm:ss.ffff", "yyyy-MM-dd HH:mm:ss", "s", ...).
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt::platform {

struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int ticks = 0;  // 100 ns units within the second, 0..9999999

  bool operator==(const DateTime&) const = default;

  // The local time of the device now, and of a given instant.
  static DateTime Now();
  static DateTime Local(std::chrono::system_clock::time_point instant);
  static DateTime Utc(std::chrono::system_clock::time_point instant);
};

// Formats with a .NET date pattern. A single letter is a standard pattern ("d", "T", "G", "s", "u", "o"),
// anything else a custom one. An unknown standard letter raises FormatError.
std::string FormatDateTime(const DateTime& time, std::string_view pattern);

}  // namespace zt::platform
