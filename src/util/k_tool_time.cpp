#include "util/clocks.hpp"
#include "util/k_tool.hpp"
#include "util/util.hpp"

namespace zt::util {

namespace {

constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

std::int64_t SinceOrigin(std::int64_t originTicks) {
  return Util::UtcTicksNow() - originTicks;
}

}  // namespace

std::int32_t KTool::GetUtcDay() {
  return static_cast<std::int32_t>(SinceOrigin(kUnixEpochTicks) / kTicksPerDay);
}

std::int32_t KTool::GetDeltaMinutes(std::int64_t originTicks) {
  return static_cast<std::int32_t>(SinceOrigin(originTicks) / kTicksPerMinute % 60);
}

std::int32_t KTool::GetDeltaHours(std::int64_t originTicks) {
  return static_cast<std::int32_t>(SinceOrigin(originTicks) / kTicksPerHour % 24);
}

std::int32_t KTool::GetDeltaDay(std::int64_t originTicks) {
  return static_cast<std::int32_t>(SinceOrigin(originTicks) / kTicksPerDay);
}

std::int64_t KTool::GetDateTimeByUtcMilliseconds(std::int64_t utcTime, std::int32_t zone) {
  return kUnixEpochTicks + utcTime * kTicksPerMillisecond + zone * kTicksPerHour;
}

std::int64_t KTool::GetDateTimeByUtcSeconds(std::int64_t unixTimeStamp, std::int32_t zone) {
  return kUnixEpochTicks + unixTimeStamp * kTicksPerSecond + zone * kTicksPerHour;
}

double KTool::GetUtcMilliseconds() {
  return GetUtcMilliseconds(Util::UtcTicksNow());
}

double KTool::GetUtcMilliseconds(std::int64_t dateTicks) {
  return static_cast<double>(dateTicks - kUnixEpochTicks) / static_cast<double>(kTicksPerMillisecond);
}

double KTool::GetUtcSeconds() {
  return GetUtcSeconds(Util::UtcTicksNow());
}

double KTool::GetUtcSeconds(std::int64_t dateTicks) {
  return static_cast<double>(dateTicks - kUnixEpochTicks) / static_cast<double>(kTicksPerSecond);
}

}  // namespace zt::util
