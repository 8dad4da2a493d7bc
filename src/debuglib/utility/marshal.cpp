#include "debuglib/utility/marshal.hpp"

#include <memory>

namespace zt::debuglib::Utility {
namespace {

// The cached native block; main thread only.
std::unique_ptr<std::uint8_t[]> s_CachedHGlobalPtr;
int s_CachedHGlobalSize = 0;

}  // namespace

int Marshal::CachedHGlobalSize() {
  return s_CachedHGlobalSize;
}

void Marshal::EnsureCachedHGlobalSize(int ensureSize) {
  if (ensureSize < 0) throw ZTException("Ensure size is invalid.");
  if (s_CachedHGlobalPtr != nullptr && s_CachedHGlobalSize >= ensureSize) return;
  FreeCachedHGlobal();
  const int size = (ensureSize - 1 + BlockSize) / BlockSize * BlockSize;
  s_CachedHGlobalPtr = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
  s_CachedHGlobalSize = size;
}

void Marshal::FreeCachedHGlobal() {
  s_CachedHGlobalPtr.reset();
  s_CachedHGlobalSize = 0;
}

void Marshal::CheckSize(int structureSize) {
  if (structureSize < 0) throw ZTException("Structure size is invalid.");
}

std::size_t Marshal::CheckTarget(int structureSize, const Bytes* bytes, int startIndex, const char* missing,
                                 const char* tooShort) {
  CheckSize(structureSize);
  if (bytes == nullptr) throw ZTException(missing);
  if (startIndex < 0) throw ZTException("Start index is invalid.");
  if (static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(structureSize) > bytes->size())
    throw ZTException(tooShort);
  return static_cast<std::size_t>(structureSize);
}

std::uint8_t* Marshal::PrepareBlock(std::size_t structureSize, std::size_t recordSize) {
  const std::size_t size = std::max(structureSize, recordSize);
  EnsureCachedHGlobalSize(static_cast<int>(size));
  std::memset(s_CachedHGlobalPtr.get(), 0, size);
  return s_CachedHGlobalPtr.get();
}

}  // namespace zt::debuglib::Utility
