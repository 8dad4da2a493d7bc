#include "debuglib/utility/verifier.hpp"

#include <algorithm>
#include <array>

#include "debuglib/utility/encryption.hpp"

namespace zt::debuglib::Utility {
namespace {

// The one read buffer of the stream forms; main thread only.
std::array<std::uint8_t, Verifier::CachedBytesLength> s_CachedBytes{};

int ToSigned(std::uint32_t value) {
  return static_cast<int>(value);
}

// Reads the next block into the shared buffer; 0 at the end. A failed read is an error, not an end.
std::size_t ReadBlock(std::istream& stream) {
  stream.read(reinterpret_cast<char*>(s_CachedBytes.data()), s_CachedBytes.size());
  const std::size_t count = static_cast<std::size_t>(stream.gcount());
  if (stream.bad()) throw ZTException("Stream is invalid.");
  return count;
}

}  // namespace

int Verifier::GetCrc32(const Bytes* bytes) {
  if (bytes == nullptr) throw ZTException("Bytes is invalid.");
  return GetCrc32(bytes, 0, static_cast<int>(bytes->size()));
}

int Verifier::GetCrc32(const Bytes* bytes, int offset, int length) {
  if (bytes == nullptr) throw ZTException("Bytes is invalid.");
  if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + length > bytes->size())
    throw ZTException("Offset or length is invalid.");
  Crc32 crc;
  crc.HashCore(std::span(bytes->data() + offset, static_cast<std::size_t>(length)));
  return ToSigned(crc.HashFinal());
}

int Verifier::GetCrc32(std::istream* stream) {
  if (stream == nullptr) throw ZTException("Stream is invalid.");
  Crc32 crc;
  while (const std::size_t count = ReadBlock(*stream)) crc.HashCore(std::span(s_CachedBytes.data(), count));
  s_CachedBytes.fill(0);
  return ToSigned(crc.HashFinal());
}

int Verifier::GetCrc32(std::istream* stream, const Bytes* code, int length) {
  if (stream == nullptr) throw ZTException("Stream is invalid.");
  Encryption::CheckCode(code);
  Crc32 crc;
  const std::size_t codeLength = code->size();
  std::size_t position = 0;
  std::size_t toXor = length < 0 ? SIZE_MAX : static_cast<std::size_t>(length);
  while (const std::size_t count = ReadBlock(*stream)) {
    const std::size_t xored = std::min(count, toXor);
    for (std::size_t i = 0; i < xored; ++i) {
      s_CachedBytes[i] ^= (*code)[position];
      position = (position + 1) % codeLength;
    }
    toXor -= xored;
    crc.HashCore(std::span(s_CachedBytes.data(), count));
  }
  s_CachedBytes.fill(0);
  return ToSigned(crc.HashFinal());
}

Bytes Verifier::GetCrc32Bytes(int crc32) {
  Bytes result(4);
  GetCrc32Bytes(crc32, &result, 0);
  return result;
}

void Verifier::GetCrc32Bytes(int crc32, Bytes* result, int offset) {
  if (result == nullptr) throw ZTException("Result is invalid.");
  if (offset < 0 || static_cast<std::size_t>(offset) + 4 > result->size())
    throw ZTException("Offset or length is invalid.");
  const auto value = static_cast<std::uint32_t>(crc32);
  for (int i = 0; i < 4; ++i) (*result)[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

}  // namespace zt::debuglib::Utility
