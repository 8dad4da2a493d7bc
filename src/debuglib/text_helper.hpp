#pragma once
// Replaceable formatter of the library's text utility. The arguments arrive in the order given,
// each keeping its kind (integer width, single or double precision, text, date).
#include <span>
#include <string>
#include <string_view>

#include "platform/text/format_arg.hpp"

namespace zt::debuglib {

class ITextHelper {
 public:
  virtual ~ITextHelper() = default;
  // Called with 1 to 16 arguments and a format that is never null.
  virtual std::string Format(std::string_view format, std::span<const platform::FormatArg> args) = 0;
};

}  // namespace zt::debuglib
