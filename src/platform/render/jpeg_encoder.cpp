#include "platform/render/jpeg_encoder.hpp"

#include <stdexcept>
#include <vector>

#include "platform/assets/builder.hpp"

namespace zt::platform {

std::string EncodeToJPG(const Texture2D& texture, int quality) {
  if (quality < 1 || quality > 100) throw std::invalid_argument("JPEG quality must be 1..100");
  if (texture.Width() <= 0 || texture.Height() <= 0)
    throw std::invalid_argument("a JPEG needs a size of at least 1x1");
  int components = 0;
  if (texture.Format() == TextureFormat::RGB24) components = 3;
  if (texture.Format() == TextureFormat::RGBA32) components = 4;
  if (components == 0) throw std::invalid_argument("EncodeToJPG: the texture is neither RGB24 nor RGBA32");
  const std::vector<std::uint8_t> texels = texture.GetRawTextureData();  // top row first
  return EncodeJpeg(texture.Width(), texture.Height(), components, texels.data(), quality);
}

}  // namespace zt::platform
