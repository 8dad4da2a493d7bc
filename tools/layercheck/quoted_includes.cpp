/*
 * Scans a stream for include directives with a quoted path, judging each line by its text alone,
 * so one inside a disabled branch is found too.
 */
#include "layercheck/quoted_includes.hpp"

#include <string_view>

namespace zt::layercheck {
namespace {

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The quoted path of an include directive, or empty.
std::string_view QuotedPath(std::string_view line) {
  line = SkipBlanks(line);
  if (!line.starts_with('#')) return {};
  // Blanks may also follow the hash: `#  include "a.hpp"` yields a.hpp.
  line = SkipBlanks(line.substr(1));
  if (!line.starts_with("include")) return {};
  line = SkipBlanks(line.substr(7));
  if (!line.starts_with('"')) return {};
  line.remove_prefix(1);
  auto end = line.find('"');
  // A missing closing quote gives the same empty result as any other line, which the caller skips.
  return end == std::string_view::npos ? std::string_view{} : line.substr(0, end);
}

}  // namespace

std::vector<QuotedInclude> ReadQuotedIncludes(std::istream& in) {
  std::vector<QuotedInclude> found;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    auto path = QuotedPath(line);
    // Copied because the view points into `line`, which the next read overwrites.
    if (!path.empty()) found.push_back({number, std::string(path)});
  }
  return found;
}

}  // namespace zt::layercheck
