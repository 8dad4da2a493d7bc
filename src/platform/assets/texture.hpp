#pragma once
// Textures (RGBA8, top row first), sprites cut from a texture, and atlases of named sprites.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.hpp"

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

class Texture2D final : public Asset {
 public:
  static constexpr AssetType kType = AssetType::Texture2D;

  // Throws std::invalid_argument when the pixel count does not match the size.
  Texture2D(std::string name, Image image);
  Texture2D(std::string name, int width, int height);  // transparent black

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  const Image& Pixels() const { return image_; }
  // Replaces size and pixels with the decoded image; a failed decode changes nothing.
  bool LoadImage(std::string_view encoded, const ImageLimits& limits = {});

 private:
  void ReleaseData() override { image_ = {}; }
  Image image_;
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
