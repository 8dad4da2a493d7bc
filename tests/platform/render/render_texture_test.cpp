/*
 * Checks that a render texture keeps the descriptor it was built from, holds four store entries
 * per pixel, and refuses out-of-range sizes and depth values in its constructor.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/render_texture.hpp"

namespace zt::platform {
namespace {

TEST(RenderTexture, KeepsItsDescriptorAndAPixelStoreOfItsSize) {
  RenderTextureDescriptor descriptor;
  descriptor.width = 3;
  descriptor.height = 2;
  descriptor.depthBufferBits = 24;
  RenderTexture texture(descriptor);
  EXPECT_EQ(texture.Descriptor(), descriptor);
  EXPECT_TRUE(texture.HasStencil());
  EXPECT_EQ(texture.Pixels().size(), 3u * 2u * 4u);

  descriptor.depthBufferBits = 0;
  EXPECT_FALSE(RenderTexture(descriptor).HasStencil());
}

TEST(RenderTexture, RefusesSizesAndDepthsOutsideItsRangeBeforeKeepingPixels) {
  const struct {
    int width, height, depth;
  } bad[] = {{0, 1, 0},       {1, -1, 0}, {kMaxRenderTextureSize + 1, 1, 0},
             {1, 1 << 30, 0}, {1, 1, 8},  {1, 1, 32}};
  // A height of 1 << 30 at four bytes per pixel comes to 4 GiB, so the size has to be refused
  // before the store is allocated.
  for (const auto& b : bad) {
    RenderTextureDescriptor descriptor;
    descriptor.width = b.width;
    descriptor.height = b.height;
    descriptor.depthBufferBits = b.depth;
    EXPECT_THROW(RenderTexture{descriptor}, std::invalid_argument)
        << b.width << "x" << b.height << " " << b.depth;
  }
  RenderTextureDescriptor largest;
  // The limit is inclusive. A height of 1 keeps this allocation to a single row.
  largest.width = kMaxRenderTextureSize;
  largest.height = 1;
  EXPECT_NO_THROW(RenderTexture{largest});
}

}  // namespace
}  // namespace zt::platform
