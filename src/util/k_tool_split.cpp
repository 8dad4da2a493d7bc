#include "util/k_tool_split.hpp"

#include <algorithm>
#include <cctype>

namespace zt::util::split_detail {

std::vector<std::string> TrimmedParts(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    std::string part = TrimWhiteSpace(text.substr(start, end - start));
    if (!part.empty()) parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

bool ToBool(std::string_view text) {
  std::string lower(TrimWhiteSpace(text));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  throw std::invalid_argument("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

}  // namespace zt::util::split_detail
