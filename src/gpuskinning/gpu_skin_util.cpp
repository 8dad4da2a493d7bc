#include "gpuskinning/gpu_skin_util.hpp"

#include <cstdint>

namespace zt::gpuskinning {

bool GpuSkinUtil::RawDataFits(const platform::TextAsset& rawData, const GpuSkinAnimation& anim) {
  if (anim.textureWidth <= 0 || anim.textureHeight <= 0) return false;
  const std::uint64_t expected = static_cast<std::uint64_t>(anim.textureWidth) *
                                 static_cast<std::uint64_t>(anim.textureHeight) * kMatrixTexelBytes;
  return rawData.Bytes().size() == expected;
}

std::shared_ptr<platform::Texture2D> GpuSkinUtil::CreateTexture2D(
    const std::shared_ptr<platform::TextAsset>& rawData, const GpuSkinAnimation* anim) {
  if (!platform::IsAlive(rawData) || !anim || !RawDataFits(*rawData, *anim)) return nullptr;
  auto texture =
      std::make_shared<platform::Texture2D>("GpuSkinTextureMatrix", anim->textureWidth, anim->textureHeight,
                                            platform::TextureFormat::RGBAHalf, false, true);
  texture->SetFilterMode(platform::FilterMode::Point);
  texture->LoadRawTextureData(rawData->Bytes());
  texture->Apply(false, true);
  return texture;
}

}  // namespace zt::gpuskinning
