#pragma once
// Replacing every occurrence of a text, left to right without overlaps, as .NET's String.Replace.
#include <string>
#include <string_view>

namespace zt::util {

// `from` must not be empty.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace zt::util
