#pragma once
// Static byte-order helpers kept beside the byte buffer; nothing in the framework calls them.
#include <bit>
#include <cstdint>

#include "net/big_endian.hpp"

namespace zt::net {

struct Converter {
  static std::int32_t swapByteOrder(std::int32_t v) {
    return std::bit_cast<std::int32_t>(ByteSwap(std::bit_cast<std::uint32_t>(v)));
  }
  static std::uint32_t swapByteOrder(std::uint32_t v) { return ByteSwap(v); }
  static std::uint16_t swapByteOrder(std::uint16_t v) { return ByteSwap(v); }
  static std::int64_t swapByteOrder(std::int64_t v) {
    return std::bit_cast<std::int64_t>(ByteSwap(std::bit_cast<std::uint64_t>(v)));
  }
  static double swapByteOrder(double v) {
    return std::bit_cast<double>(ByteSwap(std::bit_cast<std::uint64_t>(v)));
  }

  static std::int32_t GetBigEndian(std::int32_t v) { return swapByteOrder(v); }
  static std::uint32_t GetBigEndian(std::uint32_t v) { return swapByteOrder(v); }
  static std::uint16_t GetBigEndian(std::uint16_t v) { return swapByteOrder(v); }
  static std::int64_t GetBigEndian(std::int64_t v) { return swapByteOrder(v); }
  static double GetBigEndian(double v) { return swapByteOrder(v); }
  // A numeric conversion, not a bit reinterpretation: truncate, swap the integer, convert back.
  // Values outside the 32-bit range saturate and NaN gives 0, so the cast is always defined.
  static float GetBigEndian(float v) {
    std::int32_t whole = 0;
    if (v >= 2147483647.0f) {
      whole = INT32_MAX;
    } else if (v <= -2147483648.0f) {
      whole = INT32_MIN;
    } else if (v == v) {
      whole = static_cast<std::int32_t>(v);
    }
    return static_cast<float>(swapByteOrder(whole));
  }

  // These assume a little-endian host, as the device is.
  static std::int32_t GetLittleEndian(std::int32_t v) { return v; }
  static std::uint32_t GetLittleEndian(std::uint32_t v) { return v; }
  static std::uint16_t GetLittleEndian(std::uint16_t v) { return v; }
  static double GetLittleEndian(double v) { return v; }
};

}  // namespace zt::net
