#include "platform/render/jpeg_encoder.hpp"

#include <stdexcept>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace zt::platform {
namespace {

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodeToJPG(const Texture2D& texture, int quality) {
  if (quality < 1 || quality > 100) throw std::invalid_argument("JPEG quality must be 1..100");
  if (texture.Width() <= 0 || texture.Height() <= 0)
    throw std::invalid_argument("a JPEG needs a size of at least 1x1");
  int components = 0;
  if (texture.Format() == TextureFormat::RGB24) components = 3;
  if (texture.Format() == TextureFormat::RGBA32) components = 4;
  if (components == 0) throw std::invalid_argument("EncodeToJPG: the texture is neither RGB24 nor RGBA32");
  const std::vector<std::uint8_t> texels = texture.GetRawTextureData();  // top row first
  std::string jpeg;
  if (!stbi_write_jpg_to_func(&Append, &jpeg, texture.Width(), texture.Height(), components, texels.data(),
                              quality))
    throw std::runtime_error("JPEG encoding failed");
  return jpeg;
}

}  // namespace zt::platform
