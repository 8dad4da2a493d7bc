/*
 * Turns a dotted text into three numbers and orders versions by them. The constructor converts all
 * three parts before it sets a member, and a failure in any of them leaves as InvalidVersionError
 * through Malformed.
 */
#include "update/versions/version.hpp"

#include <exception>
#include <vector>

#include "util/k_frame_extensions.hpp"
#include "util/white_space.hpp"

namespace zt::update {
namespace {

// Empty parts are kept: "1..3" gives "1", "" and "3". The views point into `text`, which must
// outlive them.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

[[noreturn]] void Malformed(std::string_view text, std::string_view why) {
  throw InvalidVersionError("not a version: \"" + std::string(text) + "\" (" + std::string(why) + ")");
}

}  // namespace

Version::Version(std::optional<std::string_view> text) {
  // Only a truly empty text counts as absent; one of blanks alone has a single part and is
  // malformed.
  if (!text || text->empty()) return;
  std::vector<std::string_view> parts = SplitAtDots(*text);
  if (parts.size() < 3) Malformed(*text, "three dot-separated numbers expected");
  std::int32_t numbers[3];
  for (int i = 0; i < 3; ++i) {
    try {
      numbers[i] = util::ToInt32(parts[i]);
    } catch (const std::exception& e) {
      Malformed(*text, e.what());
    }
  }
  String = util::TrimWhiteSpace(*text);
  Main = numbers[0];
  Sub = numbers[1];
  Fix = numbers[2];
}

std::string Version::GetVersionFileName() const {
  return "version_list_" + String;
}

// Numeric order puts 1.10.0 above 1.9.9, which a comparison of the texts would reverse.
bool operator<(const Version& a, const Version& b) {
  if (a.Main != b.Main) return a.Main < b.Main;
  if (a.Sub != b.Sub) return a.Sub < b.Sub;
  return a.Fix < b.Fix;
}

}  // namespace zt::update
