// Raw texel uploads: bytes kept unchanged, lengths checked, and the processor's copy dropped on
// request.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/assets/texture.hpp"

namespace zt::platform {
namespace {

// Byte i is i * 7 + 1 modulo 256: 1, 8, 15 and so on. As 7 is odd, no value repeats within 256
// bytes, so a moved or swapped byte is noticed.
std::string Bytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i * 7 + 1);
  return bytes;
}

TEST(TextureRawData, HalfTexelsLoadUnchangedAndUploadOnApply) {
  Texture2D texture("m", 3, 2, TextureFormat::RGBAHalf, false, true);
  EXPECT_EQ(texture.Format(), TextureFormat::RGBAHalf);
  EXPECT_FALSE(texture.MipChain());
  EXPECT_TRUE(texture.Linear());
  EXPECT_TRUE(texture.IsReadable());
  const std::string bytes = Bytes(3 * 2 * 8);
  texture.LoadRawTextureData(bytes);
  EXPECT_TRUE(texture.UploadedBytes().empty());  // nothing uploaded before Apply
  // The upload happens before the processor's copy is dropped, so the uploaded bytes are complete
  // while any later load or Apply throws.
  texture.Apply(false, true);
  EXPECT_EQ(std::string(texture.UploadedBytes().begin(), texture.UploadedBytes().end()), bytes);
  EXPECT_FALSE(texture.IsReadable());
  EXPECT_THROW(texture.LoadRawTextureData(bytes), std::logic_error);
  EXPECT_THROW(texture.Apply(), std::logic_error);
}

TEST(TextureRawData, WrongLengthsThrowAndChangeNothing) {
  struct Case {
    TextureFormat format;
    // For a 3 x 2 texture these are: nothing, one byte short of 48, 24 bytes (enough for four-byte
    // texels only), and 48 bytes where RGBA32 takes 24. Too long is refused just like too short.
    std::size_t length;
  } cases[] = {{TextureFormat::RGBAHalf, 0},
               {TextureFormat::RGBAHalf, 3 * 2 * 8 - 1},
               {TextureFormat::RGBAHalf, 3 * 2 * 4},
               {TextureFormat::RGBA32, 3 * 2 * 8}};
  for (const auto& c : cases) {
    Texture2D texture("m", 3, 2, c.format, false, false);
    EXPECT_THROW(texture.LoadRawTextureData(Bytes(c.length)), std::invalid_argument) << c.length;
    // Uploading after the failed load shows that no part of the refused bytes was kept: the texels
    // are still zero.
    texture.Apply();
    EXPECT_EQ(texture.UploadedBytes(),
              std::vector<std::uint8_t>(3 * 2 * static_cast<std::size_t>(BytesPerTexel(c.format)), 0));
  }
}

TEST(TextureRawData, EightBitTexturesKeepTheirPixelsAsRawData) {
  Texture2D texture("m", 1, 2, TextureFormat::RGBA32, true, false);
  // Eight bytes are the 1 x 2 base level alone; asking for a mip chain does not raise the expected
  // length.
  texture.LoadRawTextureData(Bytes(8));
  const std::string expected = Bytes(8);
  EXPECT_EQ(std::string(texture.Pixels().rgba.begin(), texture.Pixels().rgba.end()), expected);
}

TEST(TextureRawData, SizesOutsideTheEnginesRangeAreRefusedBeforeAnyAllocation) {
  const int past = kMaxTextureSize + 1;
  const int huge = std::numeric_limits<int>::max();
  // The last pair has a product that overflows int, so each side has to be checked before a byte
  // count is worked out from them.
  const std::pair<int, int> refused[] = {{-1, 2}, {2, -1}, {past, 1}, {1, past}, {huge, huge}};
  for (auto [w, h] : refused)
    EXPECT_THROW(Texture2D("bad", w, h, TextureFormat::RGBAFloat, false, false), std::invalid_argument)
        << w << "x" << h;
  // The limit itself is allowed; a height of 1 keeps this texture small.
  EXPECT_EQ(Texture2D("edge", kMaxTextureSize, 1, TextureFormat::RGBA32, false, false).Width(),
            kMaxTextureSize);
}

}  // namespace
}  // namespace zt::platform
