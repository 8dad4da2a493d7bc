/*
 * Checks a descriptor and then allocates the matching pixel store, filled with zero bytes. A
 * refused descriptor throws out of the constructor, so no half-built texture exists.
 */
#include "platform/render/render_texture.hpp"

#include <stdexcept>
#include <string>

namespace zt::platform {
namespace {

void CheckSide(const char* what, int side) {
  if (side < 1 || side > kMaxRenderTextureSize)
    throw std::invalid_argument(std::string("render texture ") + what + " " + std::to_string(side) +
                                " is outside 1.." + std::to_string(kMaxRenderTextureSize));
}

}  // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : descriptor_(descriptor) {
  CheckSide("width", descriptor.width);
  CheckSide("height", descriptor.height);
  const int depth = descriptor.depthBufferBits;
  if (depth != 0 && depth != 16 && depth != 24)
    throw std::invalid_argument("render texture depth " + std::to_string(depth) + " is not 0, 16 or 24");
  // Widened to size_t before multiplying. A 256x128 texture takes 131072 bytes; useMipMap and the
  // depth bits add none.
  pixels_.assign(static_cast<std::size_t>(descriptor.width) * static_cast<std::size_t>(descriptor.height) * 4,
                 0);
}

}  // namespace zt::platform
