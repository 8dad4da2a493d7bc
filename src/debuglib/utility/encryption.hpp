#pragma once
// Repeating-key XOR with a caller-given code; the quick forms cover only the leading bytes.
#include <optional>

#include "debuglib/utility/converter.hpp"

namespace zt::debuglib::Utility {

class Encryption {
 public:
  static constexpr int QuickEncryptLength = 220;

  // In place from `startIndex` for `length` bytes; the code position starts at startIndex modulo the
  // code length. Null bytes do nothing.
  static void GetSelfXorBytes(Bytes* bytes, int startIndex, int length, const Bytes* code);
  static void GetSelfXorBytes(Bytes* bytes, const Bytes* code);
  static void GetQuickSelfXorBytes(Bytes* bytes, const Bytes* code);

  // The same on a copy, which is returned; null bytes give nothing.
  static std::optional<Bytes> GetXorBytes(const Bytes* bytes, int startIndex, int length, const Bytes* code);
  static std::optional<Bytes> GetXorBytes(const Bytes* bytes, const Bytes* code);
  static std::optional<Bytes> GetQuickXorBytes(const Bytes* bytes, const Bytes* code);

  // Checks a code: "Code is invalid." when null, "Code length is invalid." when empty.
  static void CheckCode(const Bytes* code);
};

}  // namespace zt::debuglib::Utility
