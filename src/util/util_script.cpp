// Util: conversions, clocks and text.

#include "platform/core/log_console.hpp"
#include "platform/engine/random.hpp"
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
  return platform::Random::Range(min, max);
}

float Util::Random(float min, float max) {
  return platform::Random::Range(min, max);
}

std::string Util::Uid(std::string_view uid) {
  return UidTail(uid);
}

// The one place the clock is read: GetTime, GetNowMS and GetTimestamp all convert its result, so a
// pinned source shifts the three together.
std::int64_t Util::UtcTicksNow() {
  const auto& source = state().utcTicks;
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

// Counts in the same GBK bytes that GetStringByLimit cuts by: "ab" and one Chinese character make
// 4.
std::int32_t Util::GetGBLength(std::string_view utf8String) {
  return static_cast<std::int32_t>(platform::GbkLength(utf8String));
}

// With a limit of 3, two Chinese characters (4 bytes) come back as the first one and U+FFFD.
std::string Util::GetStringByLimit(std::string_view utf8String, long long limit) {
  return GbkPrefix(utf8String, limit);
}

std::string Util::ClearEmoji(std::string_view str) {
  // The log receives the text as it came in, with the characters that RemoveEmoji then takes out.
  platform::Console().Log(str);
  return RemoveEmoji(str);
}

Bytes Util::FromBase64String(std::string_view str) {
  return ToBytes(platform::Base64Decode(str));
}

}  // namespace zt::util
