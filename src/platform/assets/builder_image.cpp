/*
 * Encodes raw pixels to PNG or JPEG bytes in a string, and makes one-colour images that can serve
 * as input. The stb_image_write code is compiled into this unit as static functions without its
 * file output, and delivers what it encodes through the Append callback.
 */
#include <limits>
#include <stdexcept>

#include "platform/assets/builder.hpp"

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

// The encoder may deliver one image in several pieces, so each is added to the string passed as
// `context`.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(const Image& image) {
  if (image.width <= 0 || image.height <= 0)
    throw std::invalid_argument("a PNG needs a size of at least 1x1");
  // Multiplied as size_t so that large sizes do not overflow int; a 2x3 image needs 24 bytes.
  if (image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    throw std::invalid_argument("image pixels do not match its size");
  // The row stride, width * 4, is passed as an int, so 536,870,911 is the widest image accepted.
  if (image.width > std::numeric_limits<int>::max() / 4) throw std::invalid_argument("image too wide");
  std::string png;
  if (!stbi_write_png_to_func(&Append, &png, image.width, image.height, 4, image.rgba.data(),
                              image.width * 4))
    throw std::runtime_error("PNG encoding failed");
  return png;
}

std::string EncodeJpeg(int width, int height, int components, const std::uint8_t* pixels, int quality) {
  std::string jpeg;
  if (!stbi_write_jpg_to_func(&Append, &jpeg, width, height, components, pixels, quality))
    throw std::runtime_error("JPEG encoding failed");
  return jpeg;
}

Image SolidImage(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  // Zero is allowed and gives an image without pixels, which EncodePng refuses.
  if (width < 0 || height < 0) throw std::invalid_argument("image size must not be negative");
  Image image{width, height, {}};
  image.rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, a});
  return image;
}

}  // namespace zt::platform
