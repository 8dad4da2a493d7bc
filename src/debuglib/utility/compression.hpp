#pragma once
// Compression through the installed helper. Arguments are checked in a fixed order (helper, source,
// range, target); a helper failure other than ZTException is wrapped with its text and kept as cause.
#include <optional>

#include "debuglib/utility/compression_helper.hpp"

namespace zt::debuglib::Utility {

class Compression {
 public:
  // Null removes the helper. Not owned; it must outlive its use.
  static void SetCompressionHelper(ICompressionHelper* compressionHelper);

  // The forms without a target return the produced bytes, or nothing when the helper declines.
  static std::optional<Bytes> Compress(const Bytes* bytes);
  static bool Compress(const Bytes* bytes, std::ostream* compressedStream);
  static std::optional<Bytes> Compress(const Bytes* bytes, int offset, int length);
  static bool Compress(const Bytes* bytes, int offset, int length, std::ostream* compressedStream);
  static std::optional<Bytes> Compress(std::istream* stream);
  static bool Compress(std::istream* stream, std::ostream* compressedStream);

  static std::optional<Bytes> Decompress(const Bytes* bytes);
  static bool Decompress(const Bytes* bytes, std::ostream* decompressedStream);
  static std::optional<Bytes> Decompress(const Bytes* bytes, int offset, int length);
  static bool Decompress(const Bytes* bytes, int offset, int length, std::ostream* decompressedStream);
  static std::optional<Bytes> Decompress(std::istream* stream);
  static bool Decompress(std::istream* stream, std::ostream* decompressedStream);
};

}  // namespace zt::debuglib::Utility
