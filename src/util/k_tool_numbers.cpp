/*
 * Holds integer and angle arithmetic, the packing and unpacking of words, and the formatting of
 * numbers, durations and paths as text. The methods keep no state and depend only on their
 * arguments.
 */
#include <cmath>

#include "platform/text/number_format.hpp"
#include "util/k_tool.hpp"
#include "util/k_tool_detail.hpp"
#include "util/text_replace.hpp"
#include "util/white_space.hpp"

namespace zt::util {

namespace {

using k_tool_detail::ToInt32OrNoValue;

std::string Part(std::int64_t value, const char* unit) {
  return value == 0 ? std::string() : std::to_string(value) + unit;
}

}  // namespace

std::int32_t KTool::GetNearestPower2(std::int32_t num) {
  // Each step rounds to single precision, as the engine's float maths does.
  const float log = static_cast<float>(std::log(static_cast<double>(static_cast<float>(num))));
  // Divides by ln 2 to get the base-2 logarithm, then rounds up: 5 gives 2.32, then 3, then 8.
  // Zero passes through minus infinity to 0, and a negative number's NaN ends as kNoValue.
  const float exponent = std::ceil(log / 0.6931471824645996f);
  return ToInt32OrNoValue(static_cast<float>(std::pow(2.0, static_cast<double>(exponent))));
}

bool KTool::CheckPow2(std::int32_t num) {
  // Subtracting 1 flips the lowest set bit and those below it, so only a single-bit number leaves
  // zero: 8 & 7 is 0, but 12 & 11 is 8. The test for num >= 1 comes first, which keeps out zero
  // and the overflow of the smallest int.
  return num >= 1 && num <= (1 << 30) && (num & (num - 1)) == 0;
}

std::int32_t KTool::GetGCD(std::int32_t a, std::int32_t b) {
  std::int32_t larger = a > b ? a : b;
  std::int32_t smaller = a > b ? b : a;
  // Euclid's algorithm: 18 and 12 become 12 and 6, then 6 and 0, giving 6. If the smaller value is
  // 0, the loop is skipped and the larger is returned.
  while (smaller > 0) {
    const std::int32_t rest = larger % smaller;
    larger = smaller;
    smaller = rest;
  }
  return larger;
}

std::int32_t KTool::IntLerp(std::int32_t from, std::int32_t to) {
  // Moves one unit towards the target per call and stays there once it arrives; it takes no
  // fraction.
  if (from < to) return from + 1;
  if (from > to) return from - 1;
  return from;
}

std::uint32_t KTool::MakeDword(std::uint16_t high, std::uint16_t low) {
  // Widened before the shift, since a uint16_t would promote to signed int and its top bit would
  // land in the sign.
  return (static_cast<std::uint32_t>(high) << 16) | low;
}

std::uint16_t KTool::LoWord(std::uint32_t low) {
  return static_cast<std::uint16_t>(low & 0xFFFFu);
}

std::uint16_t KTool::HiWord(std::uint32_t high) {
  return static_cast<std::uint16_t>(high >> 16);
}

std::uint64_t KTool::MakeLong(std::uint32_t high, std::uint32_t low) {
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

std::uint32_t KTool::HiInt(std::uint64_t l) {
  return static_cast<std::uint32_t>(l >> 32);
}

std::uint32_t KTool::LowInt(std::uint64_t l) {
  return static_cast<std::uint32_t>(l & 0xFFFFFFFFu);
}

float KTool::GetNormalizedAngle(float anyAngle) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270; 450
  // becomes 90 directly.
  float angle = std::fmod(anyAngle, 360.0f);
  if (angle < 0) angle += 360.0f;
  return angle;
}

std::string KTool::NumberFormatTo3(std::int64_t num, std::string_view sp) {
  return platform::FormatNumber(num, "##" + std::string(sp) + "###");
}

std::string KTool::HumanizeNumber(std::int64_t number) {
  struct Unit {
    std::int64_t size;
    const char* name;
  };
  // Largest first, because the first match wins. The comparison is strict and the division
  // truncates: 10000 stays "10000", while 19999 becomes "1万".
  constexpr Unit units[] = {{100000000, "亿"}, {10000000, "千万"}, {1000000, "百万"}, {10000, "万"}};
  for (const Unit& unit : units)
    if (number > unit.size) return std::to_string(number / unit.size) + unit.name;
  return std::to_string(number);
}

std::string KTool::HumanizeTimeString(std::int64_t seconds) {
  // Days are not capped, while the smaller units wrap. 90061 seconds gives "1天1小时1分钟1秒"; Part
  // drops zero units, so 0 seconds gives an empty string.
  return Part(seconds / 86400, "天") + Part(seconds / 3600 % 24, "小时") + Part(seconds / 60 % 60, "分钟") +
         Part(seconds % 60, "秒");
}

std::string KTool::FormatToAssetUrl(std::string_view filePath) {
  // Backslashes are converted first, so a doubled one becomes "//" for the next step to collapse.
  std::string url = ReplaceAll(std::string(filePath), "\\", "/");
  url = TrimWhiteSpace(ReplaceAll(std::move(url), "//", "/"));
  return TrimWhiteSpace(ReplaceAll(std::move(url), "///", "/"));
}

}  // namespace zt::util
