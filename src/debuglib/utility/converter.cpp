#include "debuglib/utility/converter.hpp"

#include <algorithm>

#include "platform/text/utf16.hpp"

namespace zt::debuglib::Utility {
namespace {

// Set by the debugger component at start; read on the main thread.
float s_ScreenDpi = 0.0f;

float RequireDpi() {
  if (s_ScreenDpi <= 0.0f) throw ZTException("You must set screen DPI first.");
  return s_ScreenDpi;
}

// .NET's ASCII encoder writes '?' for every character outside 0..127.
Bytes EncodeAscii(std::string_view text) {
  Bytes bytes;
  for (char16_t unit : platform::Utf8ToUtf16(text)) bytes.push_back(unit < 0x80 ? unit : '?');
  return bytes;
}

Bytes Encode(std::string_view text, Encoding encoding) {
  switch (encoding) {
    case Encoding::ASCII:
      return EncodeAscii(text);
    case Encoding::UTF16LE: {
      Bytes bytes;
      for (char16_t unit : platform::Utf8ToUtf16(text)) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
      }
      return bytes;
    }
    case Encoding::UTF8:
      break;
  }
  return Bytes(text.begin(), text.end());
}

std::string Decode(const std::uint8_t* data, std::size_t size, Encoding encoding) {
  switch (encoding) {
    case Encoding::ASCII: {
      std::string text;
      for (std::size_t i = 0; i < size; ++i)
        text.push_back(data[i] < 0x80 ? static_cast<char>(data[i]) : '?');
      return text;
    }
    case Encoding::UTF16LE: {
      std::u16string units;
      for (std::size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
      if (size % 2 != 0) units.push_back(u'\uFFFD');
      return platform::Utf16ToUtf8(units);
    }
    case Encoding::UTF8:
      break;
  }
  // Round trip through UTF-16 so invalid bytes read as U+FFFD, as .NET's decoder does.
  return platform::Utf16ToUtf8(
      platform::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size)));
}

}  // namespace

float Converter::ScreenDpi() {
  return s_ScreenDpi;
}
void Converter::ScreenDpi(float dpi) {
  s_ScreenDpi = dpi;
}

float Converter::GetCentimetersFromPixels(float pixels) {
  return InchesToCentimeters * pixels / RequireDpi();
}
float Converter::GetPixelsFromCentimeters(float centimeters) {
  return CentimetersToInches * centimeters * RequireDpi();
}
float Converter::GetInchesFromPixels(float pixels) {
  return pixels / RequireDpi();
}
float Converter::GetPixelsFromInches(float inches) {
  return inches * RequireDpi();
}

void Converter::CheckRange(const Bytes* buffer, int startIndex, std::size_t size, const char* missing,
                           const char* range) {
  if (buffer == nullptr) throw ZTException(missing);
  if (startIndex < 0 || static_cast<std::size_t>(startIndex) + size > buffer->size())
    throw ZTException(range);
}

Bytes Converter::GetBytes(const char* value, const Encoding* encoding) {
  if (value == nullptr) throw ZTException("Value is invalid.");
  if (encoding == nullptr) throw ZTException("Encoding is invalid.");
  return Encode(value, *encoding);
}

int Converter::GetBytes(const char* value, const Encoding* encoding, Bytes* buffer, int startIndex) {
  if (value == nullptr) throw ZTException("Value is invalid.");
  if (encoding == nullptr) throw ZTException("Encoding is invalid.");
  const Bytes bytes = Encode(value, *encoding);
  CheckRange(buffer, startIndex, bytes.size(), "Buffer is invalid.", "Start index is invalid.");
  std::copy(bytes.begin(), bytes.end(), buffer->begin() + startIndex);
  return static_cast<int>(bytes.size());
}

std::string Converter::GetString(const Bytes* value, const Encoding* encoding) {
  if (value == nullptr) throw ZTException("Value is invalid.");
  if (encoding == nullptr) throw ZTException("Encoding is invalid.");
  return Decode(value->data(), value->size(), *encoding);
}

std::string Converter::GetString(const Bytes* value, int startIndex, int length, const Encoding* encoding) {
  if (value == nullptr) throw ZTException("Value is invalid.");
  if (encoding == nullptr) throw ZTException("Encoding is invalid.");
  if (length < 0) throw ZTException("Start index or length is invalid.");
  CheckRange(value, startIndex, static_cast<std::size_t>(length), "Value is invalid.",
             "Start index or length is invalid.");
  return Decode(value->data() + startIndex, static_cast<std::size_t>(length), *encoding);
}

}  // namespace zt::debuglib::Utility
