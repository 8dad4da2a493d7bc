/*
 * Turns the held value into text by visiting the variant: numbers go to the FormatNumber
 * overloads, dates to FormatDateTime, and the remaining kinds give fixed or stored text.
 */
#include "platform/text/format_arg.hpp"

#include "platform/text/number_format.hpp"

namespace zt::platform {

std::string FormatArg::ToString(std::string_view format) const {
  struct Visitor {
    std::string_view format;
    int bits;
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(std::int64_t v) const { return FormatNumber(v, format, bits); }
    std::string operator()(std::uint64_t v) const { return FormatNumber(v, format, bits); }
    std::string operator()(double v) const { return FormatNumber(v, format); }
    std::string operator()(float v) const { return FormatNumber(v, format); }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const DateTime& v) const {
      // The empty format is replaced by "G" here, so the date formatter is handed a non-empty
      // format.
      return FormatDateTime(v, format.empty() ? "G" : format);
    }
  };
  return std::visit(Visitor{format, bits_}, value_);
}

}  // namespace zt::platform
