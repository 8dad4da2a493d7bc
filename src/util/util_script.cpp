// Util: conversions, clocks and text.
#include <limits>
#include <random>

#include "platform/core/log_console.hpp"
#include "platform/text/base64.hpp"
#include "platform/text/gbk.hpp"
#include "util/conversions.hpp"
#include "util/script_text.hpp"
#include "util/util.hpp"
#include "util/util_state.hpp"

namespace zt::util {
std::int32_t Util::Int(const ScriptValue& o) {
  return ToInt32Value(o);
}
std::int64_t Util::Long(const ScriptValue& o) {
  return ToInt64Value(o);
}
float Util::Float(const ScriptValue& o) {
  return ToFloatTwoDecimals(o);
}

std::int32_t Util::Random(std::int32_t min, std::int32_t max) {
  // Equal bounds return without drawing a number. They could not go on in any case: the reversed
  // branch below would give low = max + 1 and high = min, an invalid range for the distribution.
  if (min == max) return min;
  // A reversed range gives a value from (max, min], mirroring the exclusive end.
  std::int64_t low = min < max ? min : static_cast<std::int64_t>(max) + 1;
  // Random(1, 4) draws from 1 to 3, and Random(4, 1) draws from 2 to 4.
  std::int64_t high = min < max ? static_cast<std::int64_t>(max) - 1 : min;
  std::uniform_int_distribution<std::int64_t> pick(low, high);
  return static_cast<std::int32_t>(pick(state().random));
}

float Util::Random(float min, float max) {
  if (min > max) std::swap(min, max);
  // The distribution excludes its upper bound, so the bound is moved to the next float above `max`
  // to make `max` itself reachable. This also keeps the range non-empty when both bounds are
  // equal.
  std::uniform_real_distribution<float> pick(min,
                                             std::nextafter(max, std::numeric_limits<float>::infinity()));
  float value = pick(state().random);
  // Brings a draw that landed on the widened bound back to `max`.
  return value > max ? max : value;
}

std::string Util::Uid(std::string_view uid) {
  return UidTail(uid);
}

std::int64_t Util::UtcTicksNow() {
  const auto& source = state().utcTicks;
  // Every clock below reads through this choice, so one pinned source moves them all together.
  return source ? source() : SystemUtcTicks();
}
std::int64_t Util::GetTime() {
  return MillisecondsFromTicks(UtcTicksNow());
}
std::int64_t Util::GetNowMS() {
  return IntegerMillisecondsFromTicks(UtcTicksNow());
}
std::int64_t Util::GetTimestamp() {
  return RoundedSecondsFromTicks(UtcTicksNow());
}
void Util::SetUtcTicksSource(UtcTicksSource source) {
  state().utcTicks = std::move(source);
}

std::int32_t Util::GetGBLength(std::string_view utf8String) {
  return static_cast<std::int32_t>(platform::GbkLength(utf8String));
}

std::string Util::GetStringByLimit(std::string_view utf8String, long long limit) {
  return GbkPrefix(utf8String, limit);
}

std::string Util::ClearEmoji(std::string_view str) {
  // Logs the text as it came in, before anything is removed.
  platform::Console().Log(str);
  return RemoveEmoji(str);
}

Bytes Util::FromBase64String(std::string_view str) {
  return ToBytes(platform::Base64Decode(str));
}

}  // namespace zt::util
