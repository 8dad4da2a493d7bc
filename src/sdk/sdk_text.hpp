#pragma once
// Texts that cross into the SDK may be null (a script passing nil): they reach the Java side as a
// null java.lang.String, never silently as "". Also the white-space trim that the stage and
// version files are read with.
#include <optional>
#include <string>
#include <string_view>

namespace zt::sdk {

using NullableText = std::optional<std::string>;

// The text a concatenation would show: "" for null.
inline const std::string& Shown(const NullableText& text) {
  static const std::string empty;
  return text ? *text : empty;
}

inline bool IsNullOrEmpty(const NullableText& text) {
  return !text || text->empty();
}

// UTF-8 text without leading and trailing white space (ASCII blanks, line and page breaks, and
// the Unicode space separators), as a .NET Trim() gives; a leading byte-order mark goes too.
std::string TrimWhiteSpace(std::string_view text);

}  // namespace zt::sdk
