/*
 * Decodes images to RGBA8 with a private copy of stb_image and builds textures, sprites and
 * atlases on top. Both Texture2D constructors end in CheckImage, so size and pixel count agree
 * from the start. Sprites share their atlas's texture object, so a change to it or its destruction
 * shows in all of them.
 */
#include "platform/assets/texture.hpp"

#include <limits>
#include <stdexcept>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
// Larger than any texture a device takes; keeps a forged header from asking for gigabytes.
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace zt::platform {
namespace {

void CheckImage(const Image& image) {
  if (image.width < 0 || image.height < 0) throw std::invalid_argument("texture size must not be negative");
  // The sign check must come first, as the cast would make -1 huge. Two non-negative ints multiply
  // to less than 2^62, so even four times that fits in 64 bits.
  const auto pixels = static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height);
  if (image.rgba.size() != pixels * 4) throw std::invalid_argument("texture pixels do not match its size");
}

}  // namespace

std::optional<Image> DecodeImage(std::string_view encoded) {
  // stb takes the length as an int, so a larger one would not survive the cast below.
  if (encoded.empty() || encoded.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so a 3 x 2 image gives 24 bytes; `channels`
  // receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()),
                                          static_cast<int>(encoded.size()), &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return image;
}

Texture2D::Texture2D(std::string name, Image image)
    : Asset(kType, std::move(name)), image_(std::move(image)) {
  CheckImage(image_);
}

// A negative side allocates nothing here and is then rejected by CheckImage, while a zero side
// gives a valid empty texture.
Texture2D::Texture2D(std::string name, int width, int height)
    : Texture2D(std::move(name),
                Image{width, height,
                      std::vector<std::uint8_t>(
                          width > 0 && height > 0 ? static_cast<std::size_t>(width) * height * 4 : 0)}) {}

bool Texture2D::LoadImage(std::string_view encoded) {
  if (Destroyed()) return false;
  auto image = DecodeImage(encoded);
  if (!image) return false;
  image_ = std::move(*image);
  return true;
}

// The base is initialised first, so frame.name is read before the frame is moved.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, SpriteFrame frame)
    : Asset(kType, frame.name), texture_(std::move(texture)), frame_(std::move(frame)) {}

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<Texture2D> texture,
                         std::vector<SpriteFrame> frames)
    : Asset(kType, std::move(name)), texture_(std::move(texture)), frames_(std::move(frames)) {}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
  if (Destroyed()) return nullptr;
  for (const auto& frame : frames_)
    if (frame.name == spriteName) return std::make_shared<Sprite>(texture_, frame);
  return nullptr;
}

void SpriteAtlas::ReleaseData() {
  // The atlas owns its texture: it goes with the atlas, and sprites cut from it see that.
  if (texture_) texture_->Destroy();
  // This drops only the atlas's reference; sprites still holding the texture keep the destroyed
  // object alive.
  texture_.reset();
  frames_.clear();
}

}  // namespace zt::platform
