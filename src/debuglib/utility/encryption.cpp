#include "debuglib/utility/encryption.hpp"

namespace zt::debuglib::Utility {

void Encryption::CheckCode(const Bytes* code) {
  if (code == nullptr) throw ZTException("Code is invalid.");
  if (code->empty()) throw ZTException("Code length is invalid.");
}

void Encryption::GetSelfXorBytes(Bytes* bytes, int startIndex, int length, const Bytes* code) {
  if (bytes == nullptr) return;
  CheckCode(code);
  if (startIndex < 0 || length < 0 || static_cast<std::size_t>(startIndex) + length > bytes->size())
    throw ZTException("Start index or length is invalid.");
  const std::size_t codeLength = code->size();
  std::size_t position = static_cast<std::size_t>(startIndex) % codeLength;
  for (int i = startIndex; i < startIndex + length; ++i) {
    (*bytes)[i] ^= (*code)[position];
    position = (position + 1) % codeLength;
  }
}

void Encryption::GetSelfXorBytes(Bytes* bytes, const Bytes* code) {
  GetSelfXorBytes(bytes, 0, bytes == nullptr ? 0 : static_cast<int>(bytes->size()), code);
}

void Encryption::GetQuickSelfXorBytes(Bytes* bytes, const Bytes* code) {
  GetSelfXorBytes(bytes, 0, QuickEncryptLength, code);
}

std::optional<Bytes> Encryption::GetXorBytes(const Bytes* bytes, int startIndex, int length,
                                             const Bytes* code) {
  if (bytes == nullptr) return std::nullopt;
  Bytes copy = *bytes;
  GetSelfXorBytes(&copy, startIndex, length, code);
  return copy;
}

std::optional<Bytes> Encryption::GetXorBytes(const Bytes* bytes, const Bytes* code) {
  return GetXorBytes(bytes, 0, bytes == nullptr ? 0 : static_cast<int>(bytes->size()), code);
}

std::optional<Bytes> Encryption::GetQuickXorBytes(const Bytes* bytes, const Bytes* code) {
  return GetXorBytes(bytes, 0, QuickEncryptLength, code);
}

}  // namespace zt::debuglib::Utility
