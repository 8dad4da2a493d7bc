// Reading a texture's texels back as float colours.
#include <cstring>
#include <stdexcept>

#include <glm/gtc/packing.hpp>

#include "platform/assets/texture.hpp"

namespace zt::platform {
namespace {

// Maps 0 to 0 and 255 to exactly 1; 51 becomes 0.2.
float Byte(std::uint8_t b) {
  return static_cast<float>(b) / 255.0f;
}

// `t` points at the first byte of one texel, and each case reads just the bytes its format has;
// RGB24 has no alpha byte, so its alpha is 1.
Vec4 Texel(TextureFormat format, const std::uint8_t* t) {
  switch (format) {
    case TextureFormat::RGBA32:
      return {Byte(t[0]), Byte(t[1]), Byte(t[2]), Byte(t[3])};
    case TextureFormat::RGB24:
      return {Byte(t[0]), Byte(t[1]), Byte(t[2]), 1.0f};
    case TextureFormat::RGBAHalf: {
      Vec4 c{};
      for (int k = 0; k < 4; ++k) {
        std::uint16_t half = 0;
        // Copied rather than cast, as a byte pointer need not be aligned for a 16-bit read.
        std::memcpy(&half, t + 2 * k, sizeof half);
        c[k] = glm::unpackHalf1x16(half);
      }
      return c;
    }
    case TextureFormat::RGBAFloat: {
      Vec4 c{};
      std::memcpy(c.data(), t, sizeof c);
      return c;
    }
  }
  throw std::invalid_argument("unknown texture format");
}

}  // namespace

std::vector<Vec4> Texture2D::GetPixels() const {
  if (!readable_) throw std::logic_error("texture \"" + Name() + "\" is no longer readable");
  const auto& texels = Texels();
  // Widened before any product is formed, so the sizes and offsets below are computed in size_t.
  const auto width = static_cast<std::size_t>(Width()), height = static_cast<std::size_t>(Height());
  const auto bytes = static_cast<std::size_t>(BytesPerTexel(format_));
  std::vector<Vec4> pixels(width * height);
  // The texels are stored top row first; colours count rows from the bottom.
  for (std::size_t row = 0; row < height; ++row) {
    // In a texture 4 rows high, row 0 reads stored row 3 and row 3 reads stored row 0.
    const std::uint8_t* source = texels.data() + (height - 1 - row) * width * bytes;
    for (std::size_t x = 0; x < width; ++x) pixels[row * width + x] = Texel(format_, source + x * bytes);
  }
  return pixels;
}

}  // namespace zt::platform
