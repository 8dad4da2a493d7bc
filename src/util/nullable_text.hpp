#pragma once
// Texts that may be null (a script passing nil): they reach the Java side as a null
// java.lang.String, never silently as "".
#include <optional>
#include <string>

namespace zt::util {

using NullableText = std::optional<std::string>;

// The text a concatenation would show: "" for null.
inline const std::string& Shown(const NullableText& text) {
  static const std::string empty;
  return text ? *text : empty;
}

inline bool IsNullOrEmpty(const NullableText& text) {
  return !text || text->empty();
}

}  // namespace zt::util
