// Texels read back as float colours, bottom row first, in every format.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include <glm/gtc/packing.hpp>

#include "platform/assets/texture.hpp"

namespace zt::platform {
namespace {

template <class T>
std::string BytesOf(std::initializer_list<T> values) {
  // Copies the values in the machine's own byte order, so half and float texels have the layout
  // they have in memory.
  std::string bytes(values.size() * sizeof(T), '\0');
  std::memcpy(bytes.data(), std::data(values), bytes.size());
  return bytes;
}

TEST(TextureColours, EveryFormatReadsAsColoursWithTheBottomRowFirst) {
  // Each texture is 1 wide and 2 high: the stored (top) row first, then the bottom row.
  const auto h = [](float v) { return glm::packHalf1x16(v); };
  // The expected colours are given bottom first, while `texels` holds the top row first. In the
  // RGBA32 case the first four bytes, 255 0 51 77, must therefore come back as the second colour.
  // RGB24 has no alpha and reads as 1, and the half format keeps -2 without clamping it.
  struct Case {
    const char* what;
    TextureFormat format;
    std::string texels;
    Vec4 bottom, top;
  } cases[] = {
      {"RGBA32",
       TextureFormat::RGBA32,
       BytesOf<std::uint8_t>({255, 0, 51, 77, 0, 128, 255, 76}),
       {0, 128 / 255.0f, 1, 76 / 255.0f},
       {1, 0, 51 / 255.0f, 77 / 255.0f}},
      {"RGB24",
       TextureFormat::RGB24,
       BytesOf<std::uint8_t>({10, 20, 30, 40, 50, 60}),
       {40 / 255.0f, 50 / 255.0f, 60 / 255.0f, 1},
       {10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1}},
      {"RGBAHalf",
       TextureFormat::RGBAHalf,
       BytesOf<std::uint16_t>({h(1), h(0.5f), h(-2), h(0), h(0.25f), 0, 0, h(1)}),
       {0.25f, 0, 0, 1},
       {1, 0.5f, -2, 0}},
      {"RGBAFloat",
       TextureFormat::RGBAFloat,
       BytesOf<float>({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.3f}),
       {0.5f, 0.6f, 0.7f, 0.3f},
       {0.1f, 0.2f, 0.3f, 0.4f}},
  };
  for (const auto& c : cases) {
    Texture2D texture("t", 1, 2, c.format, false, false);
    texture.LoadRawTextureData(c.texels);
    const auto pixels = texture.GetPixels();
    // Stops the test on a wrong count, because the next lines index both pixels.
    ASSERT_EQ(pixels.size(), 2u) << c.what;
    EXPECT_EQ(pixels[0], c.bottom) << c.what;
    EXPECT_EQ(pixels[1], c.top) << c.what;
  }
}

TEST(TextureColours, RowsKeepTheirOrderLeftToRight) {
  // The red values number the pixels as stored: 1 and 2 in the top row, 3 and 4 in the bottom row.
  // The rows swap places, but the order within a row stays.
  Image image{2, 2, {1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 255, 4, 0, 0, 255}};
  const auto pixels = Texture2D("t", image).GetPixels();
  ASSERT_EQ(pixels.size(), 4u);
  const float reds[] = {3, 4, 1, 2};  // bottom row (stored second), then top row
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixels[i][0] * 255.0f, reds[i]) << i;
}

TEST(TextureColours, EightBitChannelsComeBackExactlyWhenScaledBy255) {
  std::vector<std::uint8_t> rgba;
  // One row of 256 pixels that holds every possible byte once in red.
  for (int b = 0; b < 256; ++b) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(b), 0, 0, 255});
  const auto pixels = Texture2D("t", Image{256, 1, rgba}).GetPixels();
  // Compared without a tolerance: a result just below b would become b - 1 when a caller casts it
  // back to an integer.
  for (int b = 0; b < 256; ++b) EXPECT_EQ(pixels[b][0] * 255.0f, static_cast<float>(b)) << b;
}

TEST(TextureColours, ATextureNoLongerReadableThrows) {
  Texture2D texture("gone", 2, 2, TextureFormat::RGBA32, false, false);
  // After this call the pixels can no longer be read, and GetPixels must throw instead of
  // returning an empty or stale list.
  texture.Apply(false, true);
  EXPECT_THROW(texture.GetPixels(), std::logic_error);
}

}  // namespace
}  // namespace zt::platform
