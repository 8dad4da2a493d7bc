/*
 * Converts fixed-width values to and from big-endian bytes. Loads and stores go through an
 * unsigned integer of the same size, swapped on a little-endian host, so floats and signed values
 * keep their exact bits.
 */
#pragma once
// Network-order loads and stores of fixed-width values; shared by the byte buffer and the frame codec.
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>

namespace zt::net {

template <std::unsigned_integral U>
constexpr U ByteSwap(U value) {
  if constexpr (sizeof(U) == 1) {
    return value;
  } else {
    U out = 0;
    // Takes bytes from the low end and pushes them in from the right: 0x1234 gives 0x34 first,
    // then 0x3412.
    for (std::size_t i = 0; i < sizeof(U); ++i) {
      out = static_cast<U>((out << 8) | ((value >> (8 * i)) & 0xFF));
    }
    return out;
  }
}

// Sizes other than 1, 2 and 4 map to 64 bits; bit_cast then refuses to compile unless the type
// really has 8.
template <typename T>
using UnsignedOf =
    std::conditional_t<sizeof(T) == 1, std::uint8_t,
                       std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                          std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

template <typename T>
requires std::is_trivially_copyable_v<T>
inline T LoadBigEndian(const std::uint8_t* at) {
  UnsignedOf<T> raw;
  // memcpy, as the address may be unaligned for T.
  std::memcpy(&raw, at, sizeof raw);
  if constexpr (std::endian::native == std::endian::little) raw = ByteSwap(raw);
  return std::bit_cast<T>(raw);
}

template <typename T>
requires std::is_trivially_copyable_v<T>
inline void StoreBigEndian(std::uint8_t* at, T value) {
  auto raw = std::bit_cast<UnsignedOf<T>>(value);
  if constexpr (std::endian::native == std::endian::little) raw = ByteSwap(raw);
  std::memcpy(at, &raw, sizeof raw);
}

}  // namespace zt::net
