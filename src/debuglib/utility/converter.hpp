#pragma once
// Unit and byte conversions: screen lengths through the screen DPI, values to and from bytes in the
// machine's byte order, and text in a few encodings.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "debuglib/zt_exception.hpp"

namespace zt::debuglib::Utility {

using Bytes = std::vector<std::uint8_t>;

// The text encodings the converter offers; absent (null) where a form takes a pointer.
enum class Encoding { UTF8, ASCII, UTF16LE };

// The value types that convert to and from bytes; char16_t stands for a .NET char.
template <typename T>
concept ByteValue = std::is_same_v<T, bool> || std::is_same_v<T, char16_t> ||
    std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double>;

class Converter {
 public:
  static constexpr float InchesToCentimeters = 2.54f;
  static constexpr float CentimetersToInches = 0.3937008f;

  static float ScreenDpi();
  static void ScreenDpi(float dpi);
  static bool IsLittleEndian() { return std::endian::native == std::endian::little; }

  // Each raises "You must set screen DPI first." while the DPI is 0 or less.
  static float GetCentimetersFromPixels(float pixels);
  static float GetPixelsFromCentimeters(float centimeters);
  static float GetInchesFromPixels(float pixels);
  static float GetPixelsFromInches(float inches);

  template <ByteValue T>
  static Bytes GetBytes(T value) {
    Bytes buffer(sizeof(T));
    std::memcpy(buffer.data(), &value, sizeof(T));
    return buffer;
  }
  template <ByteValue T>
  static void GetBytes(T value, Bytes* buffer, int startIndex = 0) {
    CheckRange(buffer, startIndex, sizeof(T), "Buffer is invalid.", "Start index is invalid.");
    std::memcpy(buffer->data() + startIndex, &value, sizeof(T));
  }

  static bool GetBoolean(const Bytes* value, int startIndex = 0) { return Read<bool>(value, startIndex); }
  static char16_t GetChar(const Bytes* value, int startIndex = 0) {
    return Read<char16_t>(value, startIndex);
  }
  static std::int16_t GetInt16(const Bytes* value, int startIndex = 0) {
    return Read<std::int16_t>(value, startIndex);
  }
  static std::uint16_t GetUInt16(const Bytes* value, int startIndex = 0) {
    return Read<std::uint16_t>(value, startIndex);
  }
  static std::int32_t GetInt32(const Bytes* value, int startIndex = 0) {
    return Read<std::int32_t>(value, startIndex);
  }
  static std::uint32_t GetUInt32(const Bytes* value, int startIndex = 0) {
    return Read<std::uint32_t>(value, startIndex);
  }
  static std::int64_t GetInt64(const Bytes* value, int startIndex = 0) {
    return Read<std::int64_t>(value, startIndex);
  }
  static std::uint64_t GetUInt64(const Bytes* value, int startIndex = 0) {
    return Read<std::uint64_t>(value, startIndex);
  }
  static float GetSingle(const Bytes* value, int startIndex = 0) { return Read<float>(value, startIndex); }
  static double GetDouble(const Bytes* value, int startIndex = 0) { return Read<double>(value, startIndex); }

  // Text is UTF-8 on our side. Null text raises "Value is invalid.", a null encoding "Encoding is invalid.".
  static Bytes GetBytes(const char* value) { return GetBytes(value, &kUtf8); }
  static Bytes GetBytes(const char* value, const Encoding* encoding);
  // Returns the number of bytes written.
  static int GetBytes(const char* value, Bytes* buffer, int startIndex = 0) {
    return GetBytes(value, &kUtf8, buffer, startIndex);
  }
  static int GetBytes(const char* value, const Encoding* encoding, Bytes* buffer, int startIndex = 0);
  static std::string GetString(const Bytes* value) { return GetString(value, &kUtf8); }
  static std::string GetString(const Bytes* value, const Encoding* encoding);
  static std::string GetString(const Bytes* value, int startIndex, int length) {
    return GetString(value, startIndex, length, &kUtf8);
  }
  static std::string GetString(const Bytes* value, int startIndex, int length, const Encoding* encoding);

 private:
  static constexpr Encoding kUtf8 = Encoding::UTF8;

  // A missing buffer raises `missing`; a negative start or one the size does not fit raises `range`.
  static void CheckRange(const Bytes* buffer, int startIndex, std::size_t size, const char* missing,
                         const char* range);
  template <ByteValue T>
  static T Read(const Bytes* value, int startIndex) {
    CheckRange(value, startIndex, sizeof(T), "Value is invalid.", "Start index is invalid.");
    T result;
    std::memcpy(&result, value->data() + startIndex, sizeof(T));
    return result;
  }
};

}  // namespace zt::debuglib::Utility
