#include "debuglib/utility/compression.hpp"

#include <sstream>

#include "debuglib/utility/wrap_failure.hpp"

namespace zt::debuglib::Utility {
namespace {

ICompressionHelper* s_CompressionHelper = nullptr;

// The wording that differs between the two directions.
struct Direction {
  bool compress;
  const char* targetInvalid;
  const char* failure;
};
constexpr Direction kCompress{true, "Compressed stream is invalid.",
                              "Can not compress with exception '{0}'."};
constexpr Direction kDecompress{false, "Decompressed stream is invalid.",
                                "Can not decompress with exception '{0}'."};

ICompressionHelper& RequireHelper() {
  if (s_CompressionHelper == nullptr) throw ZTException("Compressed helper is invalid.");
  return *s_CompressionHelper;
}

void CheckRange(const Bytes* bytes, int offset, int length) {
  if (bytes == nullptr) throw ZTException("Bytes is invalid.");
  if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + length > bytes->size())
    throw ZTException("Offset or length is invalid.");
}

bool RunBytes(const Direction& direction, const Bytes* bytes, int offset, int length, std::ostream* target) {
  ICompressionHelper& helper = RequireHelper();
  CheckRange(bytes, offset, length);
  if (target == nullptr) throw ZTException(direction.targetInvalid);
  return WrapFailure(direction.failure, [&] {
    return direction.compress ? helper.Compress(*bytes, offset, length, *target)
                              : helper.Decompress(*bytes, offset, length, *target);
  });
}

bool RunStream(const Direction& direction, std::istream* stream, std::ostream* target) {
  ICompressionHelper& helper = RequireHelper();
  if (stream == nullptr) throw ZTException("Stream is invalid.");
  if (target == nullptr) throw ZTException(direction.targetInvalid);
  return WrapFailure(direction.failure, [&] {
    return direction.compress ? helper.Compress(*stream, *target) : helper.Decompress(*stream, *target);
  });
}

std::optional<Bytes> Produced(bool done, const std::ostringstream& out) {
  if (!done) return std::nullopt;
  const std::string text = out.str();
  return Bytes(text.begin(), text.end());
}

std::optional<Bytes> RunBytes(const Direction& direction, const Bytes* bytes, int offset, int length) {
  RequireHelper();
  CheckRange(bytes, offset, length);
  std::ostringstream out;
  return Produced(RunBytes(direction, bytes, offset, length, &out), out);
}

std::optional<Bytes> RunStream(const Direction& direction, std::istream* stream) {
  RequireHelper();
  if (stream == nullptr) throw ZTException("Stream is invalid.");
  std::ostringstream out;
  return Produced(RunStream(direction, stream, &out), out);
}

int WholeLength(const Bytes* bytes) {
  return bytes == nullptr ? 0 : static_cast<int>(bytes->size());
}

}  // namespace

void Compression::SetCompressionHelper(ICompressionHelper* compressionHelper) {
  s_CompressionHelper = compressionHelper;
}

std::optional<Bytes> Compression::Compress(const Bytes* bytes) {
  return RunBytes(kCompress, bytes, 0, WholeLength(bytes));
}
bool Compression::Compress(const Bytes* bytes, std::ostream* compressedStream) {
  return RunBytes(kCompress, bytes, 0, WholeLength(bytes), compressedStream);
}
std::optional<Bytes> Compression::Compress(const Bytes* bytes, int offset, int length) {
  return RunBytes(kCompress, bytes, offset, length);
}
bool Compression::Compress(const Bytes* bytes, int offset, int length, std::ostream* compressedStream) {
  return RunBytes(kCompress, bytes, offset, length, compressedStream);
}
std::optional<Bytes> Compression::Compress(std::istream* stream) {
  return RunStream(kCompress, stream);
}
bool Compression::Compress(std::istream* stream, std::ostream* compressedStream) {
  return RunStream(kCompress, stream, compressedStream);
}

std::optional<Bytes> Compression::Decompress(const Bytes* bytes) {
  return RunBytes(kDecompress, bytes, 0, WholeLength(bytes));
}
bool Compression::Decompress(const Bytes* bytes, std::ostream* decompressedStream) {
  return RunBytes(kDecompress, bytes, 0, WholeLength(bytes), decompressedStream);
}
std::optional<Bytes> Compression::Decompress(const Bytes* bytes, int offset, int length) {
  return RunBytes(kDecompress, bytes, offset, length);
}
bool Compression::Decompress(const Bytes* bytes, int offset, int length, std::ostream* decompressedStream) {
  return RunBytes(kDecompress, bytes, offset, length, decompressedStream);
}
std::optional<Bytes> Compression::Decompress(std::istream* stream) {
  return RunStream(kDecompress, stream);
}
bool Compression::Decompress(std::istream* stream, std::ostream* decompressedStream) {
  return RunStream(kDecompress, stream, decompressedStream);
}

}  // namespace zt::debuglib::Utility
