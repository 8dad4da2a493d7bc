// Texture formats, raw pixel data, and pixels read back from the screen's frame buffer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/builder.hpp"
#include "platform/assets/texture.hpp"
#include "platform/engine/screen.hpp"
#include "support/engine_fixture.hpp"

namespace zt::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The four set pixels all differ, even the two neighbouring blues (255 and 254), so a copy that is
// off by one row or column gives bytes the tests notice.
class TexturePixelsTest : public zt::testing::EngineTest {
 protected:
  // A 4 x 3 screen: red at the bottom-left, green at the top-right, blue at (1, 1), (2, 1).
  TexturePixelsTest() {
    // The resolution comes first: a pixel must lie inside the current screen, and a change of
    // resolution clears what was drawn.
    Screen::SetResolution(4, 3);
    Screen::SetPixel(0, 0, {255, 0, 0, 10});
    Screen::SetPixel(3, 2, {0, 255, 0, 20});
    Screen::SetPixel(1, 1, {0, 0, 255, 30});
    Screen::SetPixel(2, 1, {0, 0, 254, 40});
  }
  // The raw pixel of a texture at (column, row), rows from the top.
  static Bytes RawAt(const Texture2D& texture, int column, int row) {
    const auto raw = texture.GetRawTextureData();
    const auto size = static_cast<std::size_t>(BytesPerTexel(texture.Format()));
    // Texels lie row after row without padding. In a 3 x 2 RGBA32 texture, (2, 1) starts at (1 * 3
    // + 2) * 4 = 20, the last four of 24 bytes.
    const std::size_t at = (static_cast<std::size_t>(row) * texture.Width() + column) * size;
    return Bytes(raw.begin() + at, raw.begin() + at + size);
  }
};

TEST_F(TexturePixelsTest, RawDataHasThreeOrFourBytesATexel) {
  Texture2D rgb("rgb", 2, 1, TextureFormat::RGB24, false, false);
  EXPECT_EQ(rgb.GetRawTextureData(), Bytes(6, 0));
  EXPECT_TRUE(rgb.Pixels().rgba.empty());
  EXPECT_EQ(Texture2D("rgba", 2, 1, TextureFormat::RGBA32, true, false).GetRawTextureData(), Bytes(8, 0));

  // The decoder makes an 8-bit RGBA image whatever the texture was.
  ASSERT_TRUE(rgb.LoadImage(EncodePng(SolidImage(3, 2, 9, 8, 7, 100))));
  // Loading replaces both the format and the size given to the constructor: RGB24 at 2 x 1 becomes
  // RGBA32 at 3 x 2.
  EXPECT_EQ(rgb.Format(), TextureFormat::RGBA32);
  EXPECT_EQ(rgb.GetRawTextureData().size(), 4u * 3 * 2);
  EXPECT_EQ(RawAt(rgb, 2, 1), (Bytes{9, 8, 7, 100}));
}

TEST_F(TexturePixelsTest, ReadPixelsCopiesFromTheBottomLeftAndApplyUploadsThem) {
  for (auto format : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
    SCOPED_TRACE(static_cast<int>(format));
    Texture2D whole("whole", 4, 3, format, false, false);
    whole.ReadPixels({0, 0, 4, 3}, 0, 0);
    const bool rgb = format == TextureFormat::RGB24;
    // Screen rows count from the bottom and raw rows from the top, so screen row 0 of 3 lands in
    // raw row 2.
    EXPECT_EQ(RawAt(whole, 0, 2), rgb ? (Bytes{255, 0, 0}) : (Bytes{255, 0, 0, 10}));
    EXPECT_EQ(RawAt(whole, 3, 0), rgb ? (Bytes{0, 255, 0}) : (Bytes{0, 255, 0, 20}));
    EXPECT_EQ(RawAt(whole, 1, 1), rgb ? (Bytes{0, 0, 255}) : (Bytes{0, 0, 255, 30}));
    // A screen pixel nobody set is opaque black, hence the alpha of 255 where the format keeps
    // one.
    EXPECT_EQ(RawAt(whole, 0, 0), rgb ? (Bytes{0, 0, 0}) : (Bytes{0, 0, 0, 255}));
    // ReadPixels changes only the processor's copy; the uploaded bytes stay empty until Apply.
    EXPECT_TRUE(whole.UploadedBytes().empty());
    whole.Apply();
    EXPECT_EQ(whole.UploadedBytes(), whole.GetRawTextureData());
  }

  // A part of the screen lands with its bottom-left corner at (0, 1): the top row of a 2 x 2.
  Texture2D part("part", 2, 2, TextureFormat::RGB24, false, false);
  // The fraction is cut off, not rounded: 1.9 reads columns 1 and 2, giving blues 255 and 254.
  // Rounding to 2 would give 254 and then black.
  part.ReadPixels({1.9f, 1, 2, 1}, 0, 1);
  EXPECT_EQ(RawAt(part, 0, 0), (Bytes{0, 0, 255}));
  EXPECT_EQ(RawAt(part, 1, 0), (Bytes{0, 0, 254}));
  EXPECT_EQ(RawAt(part, 0, 1), (Bytes{0, 0, 0}));
}

TEST_F(TexturePixelsTest, ReadPixelsThatCannotLandChangeNothing) {
  struct Case {
    Rect source;
    int x, y;
  };
  // In order: wider than the screen, left of it, past its top (2 + 2 > 3), past the texture's
  // right edge (1 + 2 > 2), then a target left of the texture and one above it.
  for (const auto& c : {Case{{0, 0, 5, 1}, 0, 0}, Case{{-1, 0, 1, 1}, 0, 0}, Case{{3, 2, 1, 2}, 0, 0},
                        Case{{0, 0, 2, 2}, 1, 0}, Case{{0, 0, 1, 1}, -1, 0}, Case{{0, 0, 1, 1}, 0, 2}}) {
    SCOPED_TRACE(std::to_string(c.source.x) + "," + std::to_string(c.source.y) + " at " +
                 std::to_string(c.x) + "," + std::to_string(c.y));
    Texture2D texture("small", 2, 2, TextureFormat::RGBA32, false, false);
    EXPECT_THROW(texture.ReadPixels(c.source, c.x, c.y), std::out_of_range);
    EXPECT_EQ(texture.GetRawTextureData(), Bytes(16, 0));
  }
  // A half-float texture refuses screen pixels even though the rectangle fits, with logic_error
  // instead of out_of_range.
  Texture2D half("half", 1, 1, TextureFormat::RGBAHalf, false, true);
  EXPECT_THROW(half.ReadPixels({0, 0, 1, 1}, 0, 0), std::logic_error);
  Texture2D sealed("sealed", 1, 1, TextureFormat::RGB24, false, false);
  // The second argument gives up the processor's copy, which leaves ReadPixels nothing to write
  // to.
  sealed.Apply(false, true);
  EXPECT_THROW(sealed.ReadPixels({0, 0, 1, 1}, 0, 0), std::logic_error);
}

TEST_F(TexturePixelsTest, TheFrameBufferFollowsTheResolution) {
  EXPECT_EQ(Screen::FrameBuffer().size(), 4u * 3 * 4);
  EXPECT_EQ(Screen::GetPixel(0, 0), (Rgba{255, 0, 0, 10}));
  EXPECT_THROW(Screen::GetPixel(4, 0), std::out_of_range);
  EXPECT_THROW(Screen::SetPixel(0, -1, {}), std::out_of_range);
  Screen::SetResolution(2, 2);
  EXPECT_EQ(Screen::FrameBuffer().size(), 2u * 2 * 4);
  // The red pixel set by the fixture is gone: the resized buffer starts as opaque black.
  EXPECT_EQ(Screen::GetPixel(0, 0), (Rgba{0, 0, 0, 255}));
  Screen::FillFrameBuffer({1, 2, 3, 4});
  EXPECT_EQ(Screen::GetPixel(1, 1), (Rgba{1, 2, 3, 4}));
}

}  // namespace
}  // namespace zt::platform
