#include "platform/text/gbk.hpp"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zt::platform {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1))
      throw EncodingError(std::string("iconv cannot convert from ") + from + " to " + to + ": " +
                          std::strerror(errno));
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `input`; on a sequence that cannot be converted, appends `replacement`, skips
  // `skip(remaining input)` bytes and goes on.
  template <typename Skip>
  std::string Run(std::string_view input, std::string_view replacement, Skip skip) {
    std::string out;
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      std::size_t r = iconv(handle_, &in, &inLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (r != static_cast<std::size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      if (errno == EILSEQ || errno == EINVAL) {
        out += replacement;
        std::size_t n = std::min(skip(std::string_view(in, inLeft)), inLeft);
        in += n;
        inLeft -= n;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        continue;
      }
      throw EncodingError(std::string("iconv failed: ") + std::strerror(errno));
    }
    return out;
  }

 private:
  iconv_t handle_;
};

// Length of the UTF-8 sequence at the front (at least 1), so one bad character is one "?".
std::size_t Utf8SequenceLength(std::string_view s) {
  unsigned char b = static_cast<unsigned char>(s[0]);
  std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  std::size_t k = 1;
  while (k < n && k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) ++k;
  return k;
}

// A GBK lead byte followed by a valid trail byte is one (unmapped) character; else one byte.
std::size_t GbkSequenceLength(std::string_view s) {
  unsigned char b = static_cast<unsigned char>(s[0]);
  if (b >= 0x81 && b <= 0xFE && s.size() >= 2) {
    unsigned char t = static_cast<unsigned char>(s[1]);
    if (t >= 0x40 && t <= 0xFE && t != 0x7F) return 2;
  }
  return 1;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  Converter converter("GBK", "UTF-8");
  return converter.Run(utf8, "?", Utf8SequenceLength);
}

std::string GbkToUtf8(std::string_view gbk) {
  Converter converter("UTF-8", "GBK");
  return converter.Run(gbk, "\xEF\xBF\xBD", GbkSequenceLength);
}

std::size_t GbkLength(std::string_view utf8) {
  return Utf8ToGbk(utf8).size();
}

}  // namespace zt::platform
