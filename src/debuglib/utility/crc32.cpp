#include "debuglib/utility/crc32.hpp"

namespace zt::debuglib::Utility {

Crc32::Crc32(std::uint32_t polynomial, std::uint32_t seed) : seed_(seed), hash_(seed) {
  for (std::uint32_t i = 0; i < TableLength; ++i) {
    std::uint32_t entry = i;
    for (int bit = 0; bit < 8; ++bit) entry = (entry & 1u) != 0 ? (entry >> 1) ^ polynomial : entry >> 1;
    table_[i] = entry;
  }
}

void Crc32::HashCore(std::span<const std::uint8_t> bytes) {
  std::uint32_t hash = hash_;
  for (std::uint8_t byte : bytes) hash = (hash >> 8) ^ table_[(hash ^ byte) & 0xFFu];
  hash_ = hash;
}

}  // namespace zt::debuglib::Utility
