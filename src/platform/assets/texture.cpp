/*
 * Creates, fills and reads textures, and cuts sprites from atlases. A texture keeps its texels in
 * one of two buffers, image_.rgba for RGBA32 and texels_ for other formats, and Texels() picks by
 * format_, so the format must be right before the buffer is touched. Writes change this working
 * copy, and Apply copies it to uploaded_. Encoded images are decoded and checked as a whole before
 * they replace anything. Sprites share the texture of their atlas, so destroying the atlas
 * destroys it for them too.
 */
#include "platform/assets/texture.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/assets/texture_decoders.hpp"

namespace zt::platform {
namespace {

void CheckImage(const Image& image) {
  // Negative sides are refused first, since the casts below would turn them into huge unsigned
  // numbers. A 2x3 image then needs exactly 24 bytes.
  if (image.width < 0 || image.height < 0) throw std::invalid_argument("texture size must not be negative");
  const auto pixels = static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height);
  if (image.rgba.size() != pixels * 4) throw std::invalid_argument("texture pixels do not match its size");
}

}  // namespace

namespace texture_decoders {

void CheckHeaderSize(std::string_view format, std::uint64_t width, std::uint64_t height,
                     const ImageLimits& limits) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width == 0 || height == 0)
    throw ImageDecodeError(std::string(format) + ": the image is empty (" + size + ")");
  // Rows are int-indexed RGBA; the budget check below cannot overflow once both sides fit.
  constexpr std::uint64_t kMaxSide = std::numeric_limits<int>::max() / 4;
  if (width > kMaxSide || height > kMaxSide || width * height > limits.maxPixels)
    throw ImageDecodeError(std::string(format) + ": an image of " + size + " pixels is past the budget of " +
                           std::to_string(limits.maxPixels) + " pixels");
}

}  // namespace texture_decoders

Image DecodeImageOrThrow(std::string_view encoded, const ImageLimits& limits) {
  if (encoded.empty()) throw ImageDecodeError("no image data");
  if (texture_decoders::LooksLikePng(encoded)) return texture_decoders::DecodePng(encoded, limits);
  if (texture_decoders::LooksLikeJpeg(encoded)) return texture_decoders::DecodeJpeg(encoded, limits);
  throw ImageDecodeError("not a PNG or JPEG image");
}

// Only a refused image becomes nullopt; other exceptions, such as a failed allocation, still reach
// the caller.
std::optional<Image> DecodeImage(std::string_view encoded, const ImageLimits& limits) {
  try {
    return DecodeImageOrThrow(encoded, limits);
  } catch (const ImageDecodeError&) {
    return std::nullopt;
  }
}

Texture2D::Texture2D(std::string name, Image image)
    : Asset(kType, std::move(name)), image_(std::move(image)) {
  // Checks the member, because the parameter has already been moved from.
  CheckImage(image_);
}

// A negative side yields an empty buffer here instead of a huge allocation, and the constructor it
// delegates to then throws. A zero side is valid and has no pixels.
Texture2D::Texture2D(std::string name, int width, int height)
    : Texture2D(std::move(name),
                Image{width, height,
                      std::vector<std::uint8_t>(
                          width > 0 && height > 0 ? static_cast<std::size_t>(width) * height * 4 : 0)}) {}

int BytesPerTexel(TextureFormat format) {
  switch (format) {
    case TextureFormat::RGBA32:
      return 4;
    case TextureFormat::RGBAHalf:
      return 8;
    case TextureFormat::RGB24:
      return 3;
    case TextureFormat::RGBAFloat:
      return 16;
  }
  // Reached when the value is none of the named formats, for example a number cast to the enum.
  throw std::invalid_argument("unknown texture format");
}

Texture2D::Texture2D(std::string name, int width, int height, TextureFormat format, bool mipChain,
                     bool linear)
    : Asset(kType, std::move(name)), format_(format), mipChain_(mipChain), linear_(linear) {
  if (width < 0 || height < 0) throw std::invalid_argument("texture size must not be negative");
  if (width > kMaxTextureSize || height > kMaxTextureSize)
    throw std::invalid_argument("a texture of " + std::to_string(width) + "x" + std::to_string(height) +
                                " is past the largest side of " + std::to_string(kMaxTextureSize));
  image_.width = width;
  image_.height = height;
  // format_ is already set by the initializer list, so Texels() returns the right buffer.
  // Multiplying as size_t matters: 16384 x 16384 texels of 16 bytes are 4 GiB, past the range of
  // int.
  Texels().assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                      static_cast<std::size_t>(BytesPerTexel(format)),
                  0);
}

void Texture2D::LoadRawTextureData(std::string_view bytes) {
  if (!readable_) throw std::logic_error("texture \"" + Name() + "\" is no longer readable");
  // A 2x2 RGB24 texture takes exactly 12 bytes, with no padding between rows.
  const std::uint64_t expected = static_cast<std::uint64_t>(image_.width) *
                                 static_cast<std::uint64_t>(image_.height) *
                                 static_cast<std::uint64_t>(BytesPerTexel(format_));
  if (bytes.size() != expected)
    throw std::invalid_argument("raw data of " + std::to_string(bytes.size()) + " bytes for texture \"" +
                                Name() + "\", which takes " + std::to_string(expected));
  Texels().assign(bytes.begin(), bytes.end());
}

void Texture2D::Apply(bool /*updateMipmaps: nothing samples mip levels here*/, bool makeNoLongerReadable) {
  if (!readable_) throw std::logic_error("texture \"" + Name() + "\" is no longer readable");
  // The upload copy is taken before the working texels are dropped. clear() alone would keep the
  // memory reserved, hence the shrink_to_fit() after it.
  uploaded_ = Texels();
  if (makeNoLongerReadable) {
    readable_ = false;
    Texels().clear();
    Texels().shrink_to_fit();
  }
}

void Texture2D::ReleaseData() {
  image_ = {};
  texels_ = {};
  uploaded_ = {};
}

bool Texture2D::LoadImage(std::string_view encoded, const ImageLimits& limits) {
  if (Destroyed()) return false;
  // Decoded into a local first, so a refused image leaves the texture as it was.
  auto image = DecodeImage(encoded, limits);
  if (!image) return false;
  image_ = std::move(*image);
  format_ = TextureFormat::RGBA32;  // a decoded image is 8-bit whatever the texture held before
  texels_ = {};
  return true;
}

std::vector<std::uint8_t> Texture2D::GetRawTextureData() const {
  return Texels();
}

void Texture2D::ReadPixels(Rect source, int x, int y) {
  if (format_ != TextureFormat::RGBA32 && format_ != TextureFormat::RGB24)
    throw std::logic_error("ReadPixels: texture \"" + Name() + "\" is neither RGBA32 nor RGB24");
  if (!readable_) throw std::logic_error("texture \"" + Name() + "\" is no longer readable");
  const int left = static_cast<int>(source.x);
  const int bottom = static_cast<int>(source.y);
  const int width = static_cast<int>(source.width);
  const int height = static_cast<int>(source.height);
  // Tests start against limit - length because start + length could overflow. With a limit of 100
  // and a length of 30, start 70 fits and 71 does not.
  const auto outside = [](int start, int length, int limit) {
    return start < 0 || length < 0 || start > limit - length;
  };
  if (outside(left, width, Screen::Width()) || outside(bottom, height, Screen::Height()))
    throw std::out_of_range("ReadPixels: the rectangle leaves the screen");
  if (outside(x, width, image_.width) || outside(y, height, image_.height))
    throw std::out_of_range("ReadPixels: the pixels do not fit into \"" + Name() + "\"");
  const auto& frame = Screen::FrameBuffer();
  auto& texels = Texels();
  const auto texel = static_cast<std::size_t>(BytesPerTexel(format_));
  const auto screenWidth = static_cast<std::size_t>(Screen::Width());
  // With a texture height of 10 and y = 2, the first row read lands in texture row 7 and later
  // ones move up. Source steps are 4 bytes and target steps are texel bytes, so RGB24 takes three
  // bytes and skips the alpha.
  for (int row = 0; row < height; ++row) {
    // The frame buffer keeps the bottom row first, the texture the top row first.
    std::size_t from =
        (static_cast<std::size_t>(bottom + row) * screenWidth + static_cast<std::size_t>(left)) * 4;
    std::size_t to =
        (static_cast<std::size_t>(image_.height - 1 - (y + row)) * static_cast<std::size_t>(image_.width) +
         static_cast<std::size_t>(x)) *
        texel;
    for (int column = 0; column < width; ++column, from += 4, to += texel)
      std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(from), texel,
                  texels.begin() + static_cast<std::ptrdiff_t>(to));
  }
}

// The base class is initialized before frame_, so frame.name is still intact when it is copied for
// the asset's name.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, SpriteFrame frame)
    : Asset(kType, frame.name), texture_(std::move(texture)), frame_(std::move(frame)) {}

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<Texture2D> texture,
                         std::vector<SpriteFrame> frames)
    : Asset(kType, std::move(name)), texture_(std::move(texture)), frames_(std::move(frames)) {}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
  if (Destroyed()) return nullptr;
  // If two frames have the same name, the first one wins.
  for (const auto& frame : frames_)
    if (frame.name == spriteName) return std::make_shared<Sprite>(texture_, frame);
  return nullptr;
}

void SpriteAtlas::ReleaseData() {
  // The atlas owns its texture: it goes with the atlas, and sprites cut from it see that.
  if (texture_) texture_->Destroy();
  texture_.reset();
  frames_.clear();
}

}  // namespace zt::platform
