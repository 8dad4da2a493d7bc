/*
 * Expands a .NET format string in one pass from left to right. Literal text and doubled braces are
 * copied, and each item is parsed, turned into text by its FormatArg and padded to its width.
 * Errors are thrown as they are met, so no partial result is returned.
 */
#include "platform/text/composite_format.hpp"

#include "platform/text/utf16.hpp"

namespace zt::platform {
namespace {

[[noreturn]] void Malformed() {
  throw FormatError("Input string was not in a correct format.");
}

constexpr int kLimit = 1000000;  // .NET's bound on an index or a width

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  std::size_t pos = 0;
  const std::size_t end = format.size();
  // Reading past the end gives a null character, which matches none of the expected symbols, so a
  // string cut off inside an item ends in Malformed.
  auto at = [&](std::size_t i) { return i < end ? format[i] : '\0'; };
  while (pos < end) {
    char c = format[pos];
    if (c == '}') {
      if (at(pos + 1) != '}') Malformed();
      out.push_back('}');
      pos += 2;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++pos;
      continue;
    }
    if (at(pos + 1) == '{') {
      out.push_back('{');
      pos += 2;
      continue;
    }
    // A format item: {index[,alignment][:format]}
    ++pos;
    if (!IsDigit(at(pos))) Malformed();
    int index = 0;
    while (IsDigit(at(pos))) {
      index = index * 10 + (format[pos++] - '0');
      // Checked after each digit, so the value stays below the limit before it is multiplied and
      // the int cannot overflow.
      if (index >= kLimit) Malformed();
    }
    while (at(pos) == ' ') ++pos;
    int width = 0;
    bool left = false;
    if (at(pos) == ',') {
      ++pos;
      while (at(pos) == ' ') ++pos;
      if (at(pos) == '-') {
        left = true;
        ++pos;
      }
      if (!IsDigit(at(pos))) Malformed();
      while (IsDigit(at(pos))) {
        width = width * 10 + (format[pos++] - '0');
        if (width >= kLimit) Malformed();
      }
      while (at(pos) == ' ') ++pos;
    }
    std::string_view itemFormat;
    if (at(pos) == ':') {
      std::size_t start = ++pos;
      while (pos < end && format[pos] != '}') {
        // An item's format cannot contain an opening brace; the first closing brace ends it.
        if (format[pos] == '{') Malformed();
        ++pos;
      }
      itemFormat = format.substr(start, pos - start);
    }
    if (at(pos) != '}') Malformed();
    ++pos;
    // The index is tested only after the item has parsed, so a syntax error is reported ahead of a
    // bad index.
    if (static_cast<std::size_t>(index) >= args.size())
      throw FormatError(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
          "list.");
    std::string text = args[index].ToString(itemFormat);
    // Widths count UTF-16 units, as .NET strings do.
    std::size_t units = Utf16Length(text);
    // The width is a minimum: "abc" in "{0,5}" gets 2 spaces in front, while longer text is kept
    // whole.
    std::size_t pad = static_cast<std::size_t>(width) > units ? width - units : 0;
    if (!left) out.append(pad, ' ');
    out += text;
    if (left) out.append(pad, ' ');
  }
  return out;
}

}  // namespace zt::platform
