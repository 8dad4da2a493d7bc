#pragma once
// The GBK code page (code page 936) through iconv: what the game measures Chinese text in.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt::platform {

class EncodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// UTF-8 to GBK bytes. A character that GBK cannot hold becomes "?" (one byte), as the .NET
// encoder's replacement fallback writes it.
std::string Utf8ToGbk(std::string_view utf8);
// GBK bytes to UTF-8. A byte sequence that is not GBK (a lone lead byte at the end among them)
// becomes U+FFFD, as the .NET decoder's replacement fallback reads it.
std::string GbkToUtf8(std::string_view gbk);
std::size_t GbkLength(std::string_view utf8);

}  // namespace zt::platform
