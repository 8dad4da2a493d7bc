#pragma once
// Textures (RGBA8, top row first, or raw texels of another format), sprites cut from a texture, and
// atlases of named sprites.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.hpp"
#include "platform/assets/sampling.hpp"
#include "platform/assets/vectors.hpp"
#include "platform/engine/screen.hpp"

namespace zt::platform {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  bool operator==(const Image&) const = default;
};

// What a decode may allocate. Images come from bundles, downloads and avatars, so the header's
// size is checked against the budget before any pixel memory is taken.
struct ImageLimits {
  // 4096 x 4096, 64 MiB of RGBA: more than any texture the game ships or shows.
  std::uint64_t maxPixels = std::uint64_t{4096} * 4096;
};

// Bytes that are no PNG or JPEG image, a damaged one, or one past the pixel budget.
class ImageDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// PNG or JPEG to RGBA; throws ImageDecodeError saying why the bytes were refused.
Image DecodeImageOrThrow(std::string_view encoded, const ImageLimits& limits = {});
// The same; none when the bytes were refused.
std::optional<Image> DecodeImage(std::string_view encoded, const ImageLimits& limits = {});

enum class TextureFormat {
  RGBA32,     // 8-bit channels; the texels are Pixels()
  RGBAHalf,   // four 16-bit floating-point channels, 8 bytes a texel
  RGB24,      // 8-bit red, green and blue, 3 bytes a texel
  RGBAFloat,  // four 32-bit floating-point channels, 16 bytes a texel
};
int BytesPerTexel(TextureFormat format);
// The largest side the engine makes a texture with; a script asking for more gets an error, not
// an allocation of its product.
constexpr int kMaxTextureSize = 16384;

class Texture2D final : public Asset {
 public:
  static constexpr AssetType kType = AssetType::Texture2D;

  // Throws std::invalid_argument when the pixel count does not match the size.
  Texture2D(std::string name, Image image);
  Texture2D(std::string name, int width, int height);  // transparent black
  // Zero texels of `format`. Throws std::invalid_argument for a negative size or a side past
  // kMaxTextureSize.
  Texture2D(std::string name, int width, int height, TextureFormat format, bool mipChain, bool linear);

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  // The RGBA32 texels; empty for other formats.
  const Image& Pixels() const { return image_; }
  std::int64_t RuntimeMemorySize() const override { return static_cast<std::int64_t>(image_.rgba.size()); }
  // Replaces size and pixels with the decoded image; a failed decode changes nothing.
  bool LoadImage(std::string_view encoded, const ImageLimits& limits = {});
  // The texels in the texture's format, top row first (3 bytes a texel for RGB24, 4 for RGBA32).
  std::vector<std::uint8_t> GetRawTextureData() const;
  // Copies the screen's pixels inside `source` to this RGBA32 or RGB24 texture, the source's
  // bottom-left corner landing at (x, y); both count from the bottom-left and fractions are cut
  // off. They are uploaded by the next Apply. Throws std::out_of_range when either rectangle
  // leaves its image and std::logic_error for another format or a texture no longer readable,
  // before anything changes.
  void ReadPixels(Rect source, int x, int y);
  // Every texel as a float colour (r, g, b, a), row 0 the bottom row; 8-bit channels read as
  // b / 255 and a missing alpha as 1. Throws std::logic_error when the texture is no longer readable.
  std::vector<Vec4> GetPixels() const;

  TextureFormat Format() const { return format_; }
  bool MipChain() const { return mipChain_; }
  bool Linear() const { return linear_; }
  FilterMode GetFilterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  // Whether the processor still holds the texels (false after Apply with makeNoLongerReadable).
  bool IsReadable() const { return readable_; }

  // Replaces the texels with `bytes` unchanged. Throws std::invalid_argument when the length is not
  // width x height x bytes per texel, std::logic_error when the texture is no longer readable.
  void LoadRawTextureData(std::string_view bytes);
  // Uploads the texels; with makeNoLongerReadable the processor's copy is dropped. Throws
  // std::logic_error when the texture is no longer readable.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // What the last Apply uploaded, as the graphics processor would hold it.
  const std::vector<std::uint8_t>& UploadedBytes() const { return uploaded_; }

 private:
  void ReleaseData() override;
  std::vector<std::uint8_t>& Texels() { return format_ == TextureFormat::RGBA32 ? image_.rgba : texels_; }
  const std::vector<std::uint8_t>& Texels() const {
    return format_ == TextureFormat::RGBA32 ? image_.rgba : texels_;
  }

  Image image_;
  TextureFormat format_ = TextureFormat::RGBA32;
  std::vector<std::uint8_t> texels_;  // formats other than RGBA32
  std::vector<std::uint8_t> uploaded_;
  bool mipChain_ = true;
  bool linear_ = false;
  bool readable_ = true;
  FilterMode filterMode_ = FilterMode::Bilinear;
};

struct SpriteRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const SpriteRect&) const = default;
};

struct SpriteFrame {
  std::string name;
  SpriteRect rect;
  float pivotX = 0.5f, pivotY = 0.5f;
  float pixelsPerUnit = 100;
  bool operator==(const SpriteFrame&) const = default;
};

class Sprite final : public Asset {
 public:
  static constexpr AssetType kType = AssetType::Sprite;
  Sprite(std::shared_ptr<Texture2D> texture, SpriteFrame frame);

  const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
  const SpriteFrame& Frame() const { return frame_; }

 private:
  void ReleaseData() override { texture_.reset(); }
  std::shared_ptr<Texture2D> texture_;
  SpriteFrame frame_;
};

class SpriteAtlas final : public Asset {
 public:
  static constexpr AssetType kType = AssetType::SpriteAtlas;
  SpriteAtlas(std::string name, std::shared_ptr<Texture2D> texture, std::vector<SpriteFrame> frames);

  // A new sprite object on every call (callers may cache and destroy each one on its own);
  // null for an unknown name or a destroyed atlas.
  std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
  int SpriteCount() const { return static_cast<int>(frames_.size()); }
  const std::vector<SpriteFrame>& Frames() const { return frames_; }
  const std::shared_ptr<Texture2D>& Texture() const { return texture_; }

 private:
  void ReleaseData() override;
  std::shared_ptr<Texture2D> texture_;
  std::vector<SpriteFrame> frames_;
};

}  // namespace zt::platform
