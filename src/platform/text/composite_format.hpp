#pragma once
// .NET composite formatting in the invariant culture: "{0}", "{1,5}", "{1,-5}", "{0:F2}", "{0:x2}",
// "{{" and "}}". A malformed format or an index past the arguments raises FormatError, as .NET's
// FormatException.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/format_arg.hpp"

namespace zt::platform {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg()};  // trailing null keeps the array non-empty
  return FormatComposite(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace zt::platform
