/*
 * Runs one native transform over a string of bytes and returns its output, or a copy of the input
 * when there is none.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/native/transforms.hpp"

namespace zt::platform {

std::string ApplyNative(zt_native_transform transform, std::string_view content) {
  if (!transform) throw std::invalid_argument("no native transform");
  if (content.empty()) return std::string(content);
  // The transform takes its length as a 32-bit int, which could not hold a larger size.
  if (content.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::length_error("input too large for a native transform");
  std::int32_t outLength = 0;
  // The owner releases the buffer even if building the result string throws.
  std::unique_ptr<unsigned char, decltype(&zt_native_free)> out(
      transform(reinterpret_cast<const unsigned char*>(content.data()),
                static_cast<std::int32_t>(content.size()), &outLength),
      &zt_native_free);
  if (outLength <= 0 || !out) return std::string(content);
  return std::string(reinterpret_cast<const char*>(out.get()), static_cast<std::size_t>(outLength));
}

}  // namespace zt::platform
