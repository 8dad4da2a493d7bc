#pragma once
// The CRC-32 hash object: reflected table from a polynomial, running value from a seed, final complement.
#include <array>
#include <cstdint>
#include <span>

namespace zt::debuglib::Utility {

class Crc32 {
 public:
  static constexpr int TableLength = 256;
  static constexpr std::uint32_t DefaultPolynomial = 0xEDB88320u;
  static constexpr std::uint32_t DefaultSeed = 0xFFFFFFFFu;

  Crc32() : Crc32(DefaultPolynomial, DefaultSeed) {}
  Crc32(std::uint32_t polynomial, std::uint32_t seed);

  void Initialize() { hash_ = seed_; }
  void HashCore(std::span<const std::uint8_t> bytes);
  std::uint32_t HashFinal() const { return ~hash_; }

 private:
  std::array<std::uint32_t, TableLength> table_{};
  std::uint32_t seed_;
  std::uint32_t hash_;
};

}  // namespace zt::debuglib::Utility
