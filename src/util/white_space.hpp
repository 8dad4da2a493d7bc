#pragma once
// The white-space trim that the stage and version files are read with.
#include <string>
#include <string_view>

namespace zt::util {

// UTF-8 text without leading and trailing white space (ASCII blanks, line and page breaks, and
// the Unicode space separators), as a .NET Trim() gives; a leading byte-order mark goes too.
std::string TrimWhiteSpace(std::string_view text);

}  // namespace zt::util
