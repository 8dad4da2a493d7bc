#pragma once
// Text formatting for the facade and the debugger windows: the installed helper, or standard
// composite formatting ("{0}" is the first argument).
#include <atomic>
#include <concepts>
#include <string>

#include "debuglib/text_helper.hpp"
#include "platform/text/composite_format.hpp"
#include "platform/text/format_arg.hpp"

namespace zt::debuglib {

// A value the formatted forms take: anything composite formatting can show.
template <typename T>
concept FormatValue = std::constructible_from<platform::FormatArg, const T&>;

template <typename... Args>
concept FormatArity = sizeof...(Args) >= 1 && sizeof...(Args) <= 16;

namespace Utility {

class Text {
 public:
  // Null returns to standard formatting. The helper is not owned and must outlive its use.
  static void SetTextHelper(ITextHelper* textHelper);

  // Null `format` raises "Format is invalid."; a malformed one raises platform::FormatError when
  // no helper is set.
  template <FormatValue... Args>
  requires FormatArity<Args...>
  static std::string Format(const char* format, const Args&... args) {
    if (format == nullptr) ThrowInvalidFormat();
    const platform::FormatArg list[] = {platform::FormatArg(args)...};
    return FormatList(format, list);
  }

 private:
  [[noreturn]] static void ThrowInvalidFormat();
  static std::string FormatList(const char* format, std::span<const platform::FormatArg> args);
};

}  // namespace Utility
}  // namespace zt::debuglib
