#pragma once
// A texture the engine draws into. Nothing is drawn here: the texture is its descriptor and an RGBA
// pixel store of its size (4 bytes a pixel, row 0 at the bottom) for the layers that draw into it.
#include <cstdint>
#include <vector>

#include "platform/assets/sampling.hpp"

namespace zt::platform {

enum class RenderTextureFormat { ARGB32 };

struct RenderTextureDescriptor {
  int width = 0;
  int height = 0;
  RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
  int depthBufferBits = 0;  // 0 (none), 16, or 24 (24-bit depth with an 8-bit stencil)
  bool useMipMap = false;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;
  bool operator==(const RenderTextureDescriptor&) const = default;
};

// The largest side a render texture may have; a larger one is refused before any pixel is kept.
inline constexpr int kMaxRenderTextureSize = 4096;

class RenderTexture {
 public:
  // Throws std::invalid_argument for a side outside [1, kMaxRenderTextureSize] or a depth other
  // than 0, 16 or 24.
  explicit RenderTexture(const RenderTextureDescriptor& descriptor);

  const RenderTextureDescriptor& Descriptor() const { return descriptor_; }
  int Width() const { return descriptor_.width; }
  int Height() const { return descriptor_.height; }
  bool HasStencil() const { return descriptor_.depthBufferBits >= 24; }

  std::vector<std::uint8_t>& Pixels() { return pixels_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

 private:
  RenderTextureDescriptor descriptor_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace zt::platform
