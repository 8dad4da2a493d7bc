#pragma once
// UTF-16 code units as .NET strings see them: lengths, substrings and per-unit filters of UTF-8 text.
// Invalid UTF-8 bytes count as one replacement character (U+FFFD), as .NET's decoder reads them.
#include <cstddef>
#include <string>
#include <string_view>

namespace zt::platform {

std::u16string Utf8ToUtf16(std::string_view utf8);
// A lone surrogate (half of a pair cut apart) becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

std::size_t Utf16Length(std::string_view utf8);
// .NET String.Substring(start, length) in UTF-16 units; raises std::out_of_range past the end.
std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length);
std::string Utf16Substring(std::string_view utf8, std::size_t start);

}  // namespace zt::platform
