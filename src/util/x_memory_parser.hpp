#pragma once
// A block of bytes read as an array of fixed-size records. Records are trivially copyable and
// each read is a copy, so an unaligned block is fine. Main thread only.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "logging/log.hpp"
#include "util/bytes.hpp"

namespace zt::util {

template <class T>
requires std::is_trivially_copyable_v<T>
class XMemoryParser {
 public:
  // Keeps the bytes. Throws std::length_error when maxCount records do not fit in them.
  XMemoryParser(Bytes bytes, std::int32_t maxCount)
      : SourceBytes(std::move(bytes)), SourceBytesPtr(SourceBytes.data()), MaxCount(maxCount) {
    if (maxCount < 0 || static_cast<std::uint64_t>(maxCount) * sizeof(T) > SourceBytes.size())
      throw std::length_error("XMemoryParser: " + std::to_string(maxCount) + " records of " +
                              std::to_string(sizeof(T)) + " bytes do not fit in " +
                              std::to_string(SourceBytes.size()) + " bytes");
  }
  // Over memory the caller keeps alive and unmoved, holding at least maxCount records.
  XMemoryParser(const void* bytesPtr, std::int32_t maxCount)
      : SourceBytesPtr(static_cast<const std::uint8_t*>(bytesPtr)), MaxCount(maxCount) {}
  // The records stay where the reader was made: a copy would point into the original's bytes.
  XMemoryParser(const XMemoryParser&) = delete;
  XMemoryParser& operator=(const XMemoryParser&) = delete;

  // Record `index`; an index outside 0 to MaxCount - 1 fails the assertion and reads nothing.
  T operator[](std::int32_t index) const {
    logging::Log::Assert(index >= 0 && index < MaxCount);
    T record;
    std::memcpy(&record, SourceBytesPtr + static_cast<std::size_t>(index) * sizeof(T), sizeof(T));
    return record;
  }

  const Bytes SourceBytes;
  const std::uint8_t* const SourceBytesPtr;
  const std::int32_t MaxCount;
};

}  // namespace zt::util
