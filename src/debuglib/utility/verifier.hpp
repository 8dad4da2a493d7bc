#pragma once
// CRC-32 of the zlib and PNG standard over byte arrays and streams, results as signed 32-bit values.
#include <istream>

#include "debuglib/utility/converter.hpp"
#include "debuglib/utility/crc32.hpp"

namespace zt::debuglib::Utility {

class Verifier {
 public:
  static constexpr int CachedBytesLength = 4096;

  static int GetCrc32(const Bytes* bytes);
  static int GetCrc32(const Bytes* bytes, int offset, int length);
  // Reads to the end in blocks through the shared buffer.
  static int GetCrc32(std::istream* stream);
  // The first `length` bytes (all of them when negative or past the end) are XORed with the
  // repeating code before hashing.
  static int GetCrc32(std::istream* stream, const Bytes* code, int length);

  // Most significant byte first.
  static Bytes GetCrc32Bytes(int crc32);
  static void GetCrc32Bytes(int crc32, Bytes* result, int offset = 0);
};

}  // namespace zt::debuglib::Utility
