#pragma once
// The script clocks, computed from the UTC clock's 100-nanosecond ticks counted from
// 0001-01-01 00:00 (the form the game's clocks were defined on). None is monotonic.
#include <cstdint>
#include <functional>

namespace zt::util {

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00 UTC

using UtcTicksSource = std::function<std::int64_t()>;

// Ticks of the device's UTC clock now.
std::int64_t SystemUtcTicks();

// Milliseconds since 1970 as a floating division of the ticks, truncated toward zero.
std::int64_t MillisecondsFromTicks(std::int64_t utcTicks);
// Ticks / 10000 in integer arithmetic, minus the epoch in milliseconds.
std::int64_t IntegerMillisecondsFromTicks(std::int64_t utcTicks);
// Seconds since 1970, rounded to the nearest second with a midpoint going to the even one.
std::int64_t RoundedSecondsFromTicks(std::int64_t utcTicks);

}  // namespace zt::util
