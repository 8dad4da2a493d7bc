/*
 * Reads numbers and ranges written as text, such as "3~7", to test membership, draw random values
 * or return the two ends. Most methods cut the text with Parts and convert the pieces with
 * ToFloat, while ParseMinMaxNumber uses Split. The membership and draw methods settle missing or
 * empty text before parsing it.
 */
#include <string>
#include <vector>

#include "platform/engine/random.hpp"
#include "platform/text/rounding.hpp"
#include "util/k_frame_extensions.hpp"
#include "util/k_tool.hpp"
#include "util/k_tool_detail.hpp"
#include "util/k_tool_split.hpp"

namespace zt::util {

namespace {

// Every part between separators, empty ones included, as .NET's String.Split.
std::vector<std::string_view> Parts(std::string_view text, std::string_view separators) {
  // The pieces are views into text and must not outlive it. At least one is returned, so callers
  // may read parts[0] without a check; "1,,2" gives "1", "" and "2".
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find_first_of(separators); at != std::string_view::npos;
       at = text.find_first_of(separators, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

bool KTool::IsContains(std::optional<std::string_view> numberStr, std::string_view testValue, char sp) {
  if (!numberStr || numberStr->empty()) return false;
  // Whole pieces are compared, so "1" is not found in "11,12".
  for (std::string_view part : Parts(*numberStr, std::string_view(&sp, 1)))
    if (part == testValue) return true;
  return false;
}

bool KTool::IsBetweenWave(std::optional<std::string_view> waveNumberStr, float testNumber) {
  if (!waveNumberStr || waveNumberStr->empty()) return false;
  const auto parts = Parts(*waveNumberStr, "~");
  // A lone number must match exactly as a float. With "~" both ends count, so "3~7" accepts 3 and
  // 7, and pieces past the second are ignored.
  if (parts.size() == 1) return ToFloat(parts[0]) == testNumber;
  return ToFloat(parts[0]) <= testNumber && testNumber <= ToFloat(parts[1]);
}

float KTool::GetWaveRandomNumber(std::optional<std::string_view> waveNumberStr) {
  if (!waveNumberStr || waveNumberStr->empty()) return 0.0f;
  // Here "-" separates as well as "~", so "3-7" and "3~7" mean the same; IsBetweenWave splits on
  // "~" alone.
  const auto parts = Parts(*waveNumberStr, "-~");
  if (parts.size() == 1) return ToFloat(parts[0]);
  return platform::Random::Range(ToFloat(parts[0]), ToFloat(parts[1]));
}

std::int32_t KTool::GetWaveRandomNumberInt(std::optional<std::string_view> waveNumberStr) {
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  return k_tool_detail::ToInt32OrNoValue(platform::RoundHalfEven(GetWaveRandomNumber(waveNumberStr)));
}

bool KTool::Probability(float chancePercent) {
  return platform::Random::Range(0.0f, 100.0f) <= chancePercent;
}

bool KTool::Probability(std::uint8_t chancePercent) {
  // The draw starts at 1, so a chance of 0 does not succeed.
  return platform::Random::Range(1, 101) <= chancePercent;
}

FromToNumber KTool::ParseMinMaxNumber(std::optional<std::string_view> str) {
  const std::vector<float> values = Split<float>(str, "~-");
  // Absent ends become 0: "5" gives 5 and 0, not 5 twice.
  return {values.size() > 0 ? values[0] : 0.0f, values.size() > 1 ? values[1] : 0.0f};
}

}  // namespace zt::util
