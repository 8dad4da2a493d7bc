/*
 * Holds the byte transforms and their lookup by name. unstrip puts a mark in front of the masked
 * content, and strip checks the mark, drops it and applies the same mask again to restore the
 * bytes. Both allocate with malloc, so the caller must return the buffer through zt_native_free.
 */
#include "platform/native/transforms.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Marks a stored script archive so that strip can tell it from plain bytes.
constexpr unsigned char kStoredMark[4] = {'Z', 'T', 'L', 'S'};
constexpr std::int32_t kMarkLength = static_cast<std::int32_t>(sizeof(kStoredMark));

// A fixed xorshift key stream: the same bytes every time, so the mask is its own inverse.
class KeyStream {
 public:
  unsigned char Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<unsigned char>(state_ >> 24);
  }

 private:
  // The start value must not be zero: shifts and xors would keep it zero, and the mask would
  // change nothing.
  std::uint32_t state_ = 0x5A17C0DEu;
};

void Mask(const unsigned char* in, unsigned char* out, std::int32_t length) {
  // Each call starts a new stream, so byte i meets the same key in both directions. The mark is
  // left out of the mask and uses up no key bytes.
  KeyStream keys;
  for (std::int32_t i = 0; i < length; ++i) out[i] = in[i] ^ keys.Next();
}

unsigned char* NoOutput(std::int32_t* outLength) {
  // The callers come here for a null outLength too, so it is tested before the write.
  if (outLength) *outLength = 0;
  return nullptr;
}

}  // namespace

extern "C" {

unsigned char* escape(const unsigned char*, std::int32_t, std::int32_t* outLength) {
  return NoOutput(outLength);
}

unsigned char* strip(const unsigned char* content, std::int32_t length, std::int32_t* outLength) {
  // Input no longer than the mark has no content to restore. Ten stored bytes give six.
  if (!content || !outLength || length <= kMarkLength) return NoOutput(outLength);
  // Unmarked bytes count as not stored, and ApplyNative then returns them unchanged.
  if (std::memcmp(content, kStoredMark, sizeof(kStoredMark)) != 0) return NoOutput(outLength);
  const std::int32_t size = length - kMarkLength;
  auto* out = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
  if (!out) return NoOutput(outLength);
  Mask(content + kMarkLength, out, size);
  *outLength = size;
  return out;
}

unsigned char* unstrip(const unsigned char* content, std::int32_t length, std::int32_t* outLength) {
  // The last test keeps length plus the mark within 32 bits; without it the sum below could
  // overflow.
  if (!content || !outLength || length <= 0 || length > INT32_MAX - kMarkLength) return NoOutput(outLength);
  const std::int32_t size = length + kMarkLength;
  auto* out = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
  if (!out) return NoOutput(outLength);
  std::memcpy(out, kStoredMark, sizeof(kStoredMark));
  Mask(content, out + kMarkLength, length);
  *outLength = size;
  return out;
}

void zt_native_free(void* buffer) {
  std::free(buffer);
}

zt_native_transform zt_native_find(const char* name) {
  if (!name) return nullptr;
  // The comparison is exact and case-sensitive, so "Strip" finds nothing.
  const std::string_view wanted(name);
  if (wanted == "escape") return &escape;
  if (wanted == "strip") return &strip;
  if (wanted == "unstrip") return &unstrip;
  return nullptr;
}

}  // extern "C"
