/*
 * Reads the system clock as ticks counted from year 1 and turns such ticks into Unix milliseconds
 * or seconds. The converters take the ticks as an argument and keep no state.
 */
#include "util/clocks.hpp"

#include <chrono>

#include "platform/text/rounding.hpp"

namespace zt::util {

std::int64_t SystemUtcTicks() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return kUnixEpochTicks + sinceEpoch.count();
}

std::int64_t MillisecondsFromTicks(std::int64_t utcTicks) {
  double milliseconds =
      static_cast<double>(utcTicks - kUnixEpochTicks) / static_cast<double>(kTicksPerMillisecond);
  return static_cast<std::int64_t>(milliseconds);  // truncates toward zero
}

std::int64_t IntegerMillisecondsFromTicks(std::int64_t utcTicks) {
  // Each quotient is cut before subtracting, so times before 1970 round down: 15,000 ticks before
  // the epoch give -2, where MillisecondsFromTicks gives -1.
  return utcTicks / kTicksPerMillisecond - kUnixEpochTicks / kTicksPerMillisecond;
}

std::int64_t RoundedSecondsFromTicks(std::int64_t utcTicks) {
  double seconds = static_cast<double>(utcTicks - kUnixEpochTicks) / static_cast<double>(kTicksPerSecond);
  // 2.5 seconds become 2 and 3.5 become 4.
  return static_cast<std::int64_t>(platform::RoundHalfEven(seconds));
}

}  // namespace zt::util
