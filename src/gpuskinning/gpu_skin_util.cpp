/*
 * Turns baked matrix bytes into a GPU texture. The size check runs before the texture is made, so
 * mismatched data yields null and no upload.
 */
#include "gpuskinning/gpu_skin_util.hpp"

#include <cstdint>

namespace zt::gpuskinning {

bool GpuSkinUtil::RawDataFits(const platform::TextAsset& rawData, const GpuSkinAnimation& anim) {
  if (anim.textureWidth <= 0 || anim.textureHeight <= 0) return false;
  // Texels compared rather than bytes: width x height fits 64 bits, times the texel size may not.
  const std::uint64_t texels =
      static_cast<std::uint64_t>(anim.textureWidth) * static_cast<std::uint64_t>(anim.textureHeight);
  // The remainder is tested because the division rounds down: a 2 x 2 texture needs 32 bytes, and
  // 33 would otherwise count as 4 texels.
  const std::size_t bytes = rawData.Bytes().size();
  return bytes % kMatrixTexelBytes == 0 && bytes / kMatrixTexelBytes == texels;
}

std::shared_ptr<platform::Texture2D> GpuSkinUtil::CreateTexture2D(
    const std::shared_ptr<platform::TextAsset>& rawData, const GpuSkinAnimation* anim) {
  if (!platform::IsAlive(rawData) || !anim || !RawDataFits(*rawData, *anim)) return nullptr;
  auto texture =
      std::make_shared<platform::Texture2D>("GpuSkinTextureMatrix", anim->textureWidth, anim->textureHeight,
                                            platform::TextureFormat::RGBAHalf, false, true);
  // Neighbouring texels hold separate parts of matrices, which filtering would blend together.
  texture->SetFilterMode(platform::FilterMode::Point);
  texture->LoadRawTextureData(rawData->Bytes());
  texture->Apply(false, true);
  return texture;
}

}  // namespace zt::gpuskinning
