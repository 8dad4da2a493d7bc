#pragma once
// The matrix texture the skinning shader samples, built from the baked raw data.
#include <memory>

#include "gpuskinning/gpu_skin_animation.hpp"
#include "platform/assets/asset_types.hpp"
#include "platform/assets/texture.hpp"

namespace zt::gpuskinning {

// Bytes per texel of the matrix texture (four 16-bit floats); a bone matrix takes 3 texels.
inline constexpr int kMatrixTexelBytes = 8;

class GpuSkinUtil {
 public:
  // True when the raw data fills a textureWidth x textureHeight texture of half-float texels
  // exactly.
  static bool RawDataFits(const platform::TextAsset& rawData, const GpuSkinAnimation& anim);

  // "GpuSkinTextureMatrix": RGBAHalf, linear, no mipmaps, point sampling, the raw bytes uploaded
  // unchanged and no longer readable. Null when either argument is missing or the data does not
  // fit (RawDataFits).
  static std::shared_ptr<platform::Texture2D> CreateTexture2D(
      const std::shared_ptr<platform::TextAsset>& rawData, const GpuSkinAnimation* anim);
};

}  // namespace zt::gpuskinning
