#pragma once
// Copies plain records to and from bytes through one cached native block that grows in whole blocks.
// The block always holds the larger of the record and the requested size, so a size that differs
// from the record never overruns it: bytes past the record read as zero.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "debuglib/utility/converter.hpp"

namespace zt::debuglib::Utility {

template <typename T>
concept PlainRecord = std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>;

class Marshal {
 public:
  static constexpr int BlockSize = 4096;

  static int CachedHGlobalSize();
  // A negative size raises "Ensure size is invalid."; a missing or smaller block is replaced by one
  // rounded up to a multiple of BlockSize.
  static void EnsureCachedHGlobalSize(int ensureSize);
  static void FreeCachedHGlobal();

  template <PlainRecord T>
  static Bytes StructureToBytes(const T& structure, int structureSize = sizeof(T)) {
    CheckSize(structureSize);
    Bytes result(static_cast<std::size_t>(structureSize));
    StructureToBytes(structure, structureSize, &result, 0);
    return result;
  }
  template <PlainRecord T>
  static void StructureToBytes(const T& structure, Bytes* result, int startIndex = 0) {
    StructureToBytes(structure, sizeof(T), result, startIndex);
  }
  template <PlainRecord T>
  static void StructureToBytes(const T& structure, int structureSize, Bytes* result, int startIndex) {
    const std::size_t size =
        CheckTarget(structureSize, result, startIndex, "Result is invalid.", "Result length is not enough.");
    std::uint8_t* block = PrepareBlock(size, sizeof(T));
    std::memcpy(block, &structure, sizeof(T));
    std::memcpy(result->data() + startIndex, block, size);
  }

  template <PlainRecord T>
  static T BytesToStructure(const Bytes* buffer, int startIndex = 0) {
    return BytesToStructure<T>(sizeof(T), buffer, startIndex);
  }
  template <PlainRecord T>
  static T BytesToStructure(int structureSize, const Bytes* buffer, int startIndex = 0) {
    const std::size_t size =
        CheckTarget(structureSize, buffer, startIndex, "Buffer is invalid.", "Buffer length is not enough.");
    std::uint8_t* block = PrepareBlock(size, sizeof(T));
    std::memcpy(block, buffer->data() + startIndex, size);
    T structure;
    std::memcpy(&structure, block, sizeof(T));
    return structure;
  }

 private:
  static void CheckSize(int structureSize);
  // The checked size.
  static std::size_t CheckTarget(int structureSize, const Bytes* bytes, int startIndex, const char* missing,
                                 const char* tooShort);
  // The block, grown to hold both sizes and zeroed over them.
  static std::uint8_t* PrepareBlock(std::size_t structureSize, std::size_t recordSize);
};

}  // namespace zt::debuglib::Utility
