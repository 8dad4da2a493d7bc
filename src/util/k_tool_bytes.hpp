#pragma once
// The framework tool class's record and array conversions. Records are trivially copyable and
// every read is a checked copy: a range past the bytes raises std::out_of_range naming both sizes.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/text/utf16.hpp"
#include "util/bytes.hpp"

namespace zt::util {

namespace bytes_detail {

inline void CheckRange(std::string_view what, std::size_t offset, std::size_t wanted, std::size_t size) {
  if (offset > size || wanted > size - offset)
    throw std::out_of_range(std::string(what) + ": " + std::to_string(wanted) + " bytes at offset " +
                            std::to_string(offset) + " are past the " + std::to_string(size) +
                            " bytes given");
}

}  // namespace bytes_detail

// The record's memory image, padding included.
template <class T>
requires std::is_trivially_copyable_v<T> Bytes StructToBytes(const T& structObject) {
  Bytes bytes(sizeof(T));
  std::memcpy(bytes.data(), &structObject, sizeof(T));
  return bytes;
}

template <class T>
requires std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T> T
BytesToStruct(ByteView bytes, std::size_t offset) {
  bytes_detail::CheckRange("BytesToStruct", offset, sizeof(T), bytes.size());
  T record;
  std::memcpy(&record, bytes.data() + offset, sizeof(T));
  return record;
}

// The text's UTF-16 little-endian bytes read as arraySize little-endian integers of T's size.
// Only 8-bit unsigned and 16-, 32- and 64-bit integers are readable.
template <class T>
requires std::same_as<T, std::uint8_t> || std::same_as<T, std::int16_t> || std::same_as<T, std::uint16_t> ||
    std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t> || std::same_as<T, std::int64_t> ||
    std::same_as<T, std::uint64_t>
        std::vector<T> StrBytesToArray(std::string_view str, std::int32_t arraySize) {
  if (arraySize < 0) throw std::out_of_range("StrBytesToArray: negative size " + std::to_string(arraySize));
  const std::u16string units = platform::Utf8ToUtf16(str);
  const std::size_t available = units.size() * 2;
  bytes_detail::CheckRange("StrBytesToArray", 0, static_cast<std::size_t>(arraySize) * sizeof(T), available);
  std::vector<T> values;
  values.reserve(static_cast<std::size_t>(arraySize));
  auto byteAt = [&](std::size_t i) -> std::uint64_t {
    return i % 2 == 0 ? units[i / 2] & 0xFF : units[i / 2] >> 8;
  };
  for (std::size_t n = 0; n < static_cast<std::size_t>(arraySize); ++n) {
    std::uint64_t value = 0;
    for (std::size_t b = 0; b < sizeof(T); ++b) value |= byteAt(n * sizeof(T) + b) << (8 * b);
    values.push_back(static_cast<T>(value));
  }
  return values;
}

// The same array, or two of one length with equal elements pairwise; only one given is false.
template <class T>
bool ArraysEqual(const std::vector<T>* a1, const std::vector<T>* a2) {
  if (a1 == a2) return true;
  if (a1 == nullptr || a2 == nullptr) return false;
  return *a1 == *a2;
}

}  // namespace zt::util
