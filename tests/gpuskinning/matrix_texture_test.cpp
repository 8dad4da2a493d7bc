// The matrix texture: half-float texels from the raw data, uploaded unchanged and no longer
// readable; nothing for missing or misfitting data.
#include <gtest/gtest.h>

#include <cstring>

#include <glm/gtc/packing.hpp>

#include "gpuskinning/gpu_skin_util.hpp"
#include "skin_fixture.hpp"

namespace zt::gpuskinning {
namespace {

TEST(MatrixTexture, HalfFloatTexelsUploadedUnchangedAndNoLongerReadable) {
  auto anim = testing::Animation("g", 4, 4, 2);
  // Four by two texels of eight bytes make 64 bytes. The filler is not zero, so texels that were
  // dropped or cleared would differ.
  std::string bytes(4 * 2 * 8, '\x11');
  // 65504 is the largest finite half float. 0.333 has no exact half and becomes 0.3330078125,
  // which the last check expects.
  const std::uint64_t texel = glm::packHalf4x16(glm::vec4(1.0f, -2.5f, 0.333f, 65504.0f));
  std::memcpy(bytes.data(), &texel, sizeof texel);
  auto raw = std::make_shared<platform::TextAsset>("raw", bytes);

  auto texture = GpuSkinUtil::CreateTexture2D(raw, anim.get());
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Name(), "GpuSkinTextureMatrix");
  EXPECT_EQ(texture->Format(), platform::TextureFormat::RGBAHalf);
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->Height(), 2);
  EXPECT_TRUE(texture->Linear());
  EXPECT_FALSE(texture->MipChain());
  EXPECT_EQ(texture->GetFilterMode(), platform::FilterMode::Point);
  EXPECT_FALSE(texture->IsReadable());
  const auto& uploaded = texture->UploadedBytes();
  // Stops the test on a mismatch, so the copy below has at least eight bytes to read.
  ASSERT_EQ(std::string(uploaded.begin(), uploaded.end()), bytes);

  std::uint64_t first = 0;
  std::memcpy(&first, uploaded.data(), sizeof first);
  EXPECT_EQ(glm::unpackHalf4x16(first), glm::vec4(1.0f, -2.5f, 0.3330078125f, 65504.0f));
}

TEST(MatrixTexture, NothingForMissingOrMisfittingData) {
  auto anim = testing::Animation("g", 4, 4, 2);
  // A 4 x 2 texture needs exactly 64 bytes. For -1 x -1 the signs cancel and the product matches
  // the 8 bytes given, so each side must be checked for itself. The last size has 2^61 + 8 texels;
  // times 8 that is 2^64 + 64, which wraps to 64 in 64 bits and would seem to fit.
  const struct {
    const char* name;
    std::size_t bytes;
    int width, height;
  } cases[] = {{"short", 4 * 2 * 8 - 1, 4, 2},
               {"long", 4 * 2 * 8 + 8, 4, 2},
               {"four bytes a texel", 4 * 2 * 4, 4, 2},
               {"empty texture", 0, 0, 2},
               {"negative", 8, -1, -1},
               {"size whose byte count wraps to 64", 64, 1073807362, 2147352580}};
  for (const auto& c : cases) {
    anim->textureWidth = c.width;
    anim->textureHeight = c.height;
    auto raw = std::make_shared<platform::TextAsset>("raw", std::string(c.bytes, '\0'));
    EXPECT_FALSE(GpuSkinUtil::RawDataFits(*raw, *anim)) << c.name;
    EXPECT_EQ(GpuSkinUtil::CreateTexture2D(raw, anim.get()), nullptr) << c.name;
  }
  // Restores a valid size, so the null argument is the only reason left for getting nothing.
  anim->textureWidth = 4;
  anim->textureHeight = 2;
  EXPECT_EQ(GpuSkinUtil::CreateTexture2D(nullptr, anim.get()), nullptr);
  EXPECT_EQ(GpuSkinUtil::CreateTexture2D(testing::RawData(*anim), nullptr), nullptr);
}

}  // namespace
}  // namespace zt::gpuskinning
