#pragma once
// The replaceable codec behind Utility::Compression; none is installed by the library.
#include <istream>
#include <ostream>

#include "debuglib/utility/converter.hpp"

namespace zt::debuglib::Utility {

class ICompressionHelper {
 public:
  virtual ~ICompressionHelper() = default;
  virtual bool Compress(const Bytes& bytes, int offset, int length, std::ostream& compressedStream) = 0;
  virtual bool Compress(std::istream& stream, std::ostream& compressedStream) = 0;
  virtual bool Decompress(const Bytes& bytes, int offset, int length, std::ostream& decompressedStream) = 0;
  virtual bool Decompress(std::istream& stream, std::ostream& decompressedStream) = 0;
};

}  // namespace zt::debuglib::Utility
