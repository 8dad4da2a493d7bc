/*
 * Checks the PNG and JPEG decoder against images encoded here with libpng and libjpeg, so that the
 * expected pixels are known. PNG results must match exactly, in every listed layout, while JPEG
 * results may differ by a small coding error. The refused inputs are made by cutting or patching
 * valid files or by building chunks by hand, and each must fail with its own message. The helpers
 * build on each other: a pattern makes the pixels, an encoder turns them into a file, and the
 * patching helpers change single fields of it.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/assets/builder.hpp"
#include "platform/assets/texture.hpp"

namespace zt::platform {
namespace {

// ---- PNG fixtures, written with libpng in every colour type the decoder must expand ----

struct PngLayout {
  const char* name;
  // One of libpng's PNG_COLOR_TYPE values. Its mask bits tell whether the samples include colour
  // and alpha.
  int colour;
  // Bits per sample; below 8, several samples share one byte.
  int depth;
  bool interlaced;
};

// Everything WritePngRows needs, gathered by EncodeAs. The vectors live here, outside the function
// that libpng may jump out of, so they are destroyed normally after an error too. The layout is
// only pointed to and must outlive this.
struct PngRows {
  const PngLayout* layout;
  int width, height;
  std::vector<png_byte> samples;  // rows of packed samples, each row padded to a whole byte
  // Entry i here and in paletteAlpha describe the same colour. Both stay empty for layouts without
  // a palette.
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;
};

// libpng's write callback. The io pointer is the output string that EncodeAs registers with
// png_set_write_fn.
void AppendOutput(png_structp png, png_bytep data, std::size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Nothing with a destructor here: libpng's errors jump back to the setjmp.
bool WritePngRows(png_structp png, png_infop info, const PngRows* rows, std::size_t rowBytes) {
  // Returns 0 when first called. A libpng error later in this function jumps back here with a
  // non-zero value, so it has to come before the calls that can fail.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, rows->width, rows->height, rows->layout->depth, rows->layout->colour,
               rows->layout->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette and its alpha must be set before png_write_info, which writes them ahead of the
  // pixel data.
  if (!rows->palette.empty())
    png_set_PLTE(png, info, rows->palette.data(), static_cast<int>(rows->palette.size()));
  if (!rows->paletteAlpha.empty())
    png_set_tRNS(png, info, rows->paletteAlpha.data(), static_cast<int>(rows->paletteAlpha.size()), nullptr);
  png_write_info(png, info);
  // Gives 7 passes for an interlaced image and 1 otherwise. Every pass has to be handed all the
  // rows again, and libpng picks out the pixels that belong to it.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < rows->height; ++y)
      png_write_row(png, rows->samples.data() + static_cast<std::size_t>(y) * rowBytes);
  png_write_end(png, info);
  return true;
}

// One sample of `depth` bits at sample position `index` of a row starting at `row`.
void PutSample(std::vector<png_byte>& out, std::size_t row, std::size_t index, int depth, unsigned value) {
  if (depth == 16) {
    // PNG stores 16-bit samples with the high byte first.
    out[row + index * 2] = static_cast<png_byte>(value >> 8);
    out[row + index * 2 + 1] = static_cast<png_byte>(value);
  } else if (depth == 8) {
    out[row + index] = static_cast<png_byte>(value);
  } else {
    // Small samples fill a byte from its high bits down. At depth 4, index 1 starts at bit 4 and
    // is shifted by 8 - 4 - 4 = 0, into the low half. The bits are OR-ed in, so the buffer must
    // start as zeros and the value must fit the depth.
    const std::size_t bit = index * depth;
    out[row + bit / 8] |= static_cast<png_byte>(value << (8 - depth - bit % 8));
  }
}

// `image` in the layout; its pixels must be what the layout can hold (grey for grey, opaque
// without alpha, at most 2^depth colours for a palette).
std::string EncodeAs(const Image& image, const PngLayout& layout) {
  PngRows rows{&layout, image.width, image.height, {}, {}, {}};
  const bool palette = layout.colour == PNG_COLOR_TYPE_PALETTE;
  const bool grey = !(layout.colour & PNG_COLOR_MASK_COLOR);
  const bool alpha = layout.colour & PNG_COLOR_MASK_ALPHA;
  // A palette pixel is one sample, its index, whatever colour the index stands for. Otherwise
  // there are one or three samples plus one for alpha.
  const int channels = palette ? 1 : (grey ? 1 : 3) + (alpha ? 1 : 0);
  // Rounded up to whole bytes: five pixels of a 4-bit palette take 20 bits and so 3 bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(image.width) * channels * layout.depth + 7) / 8;
  rows.samples.assign(rowBytes * image.height, 0);
  std::map<std::vector<std::uint8_t>, unsigned> colours;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      const std::size_t row = static_cast<std::size_t>(y) * rowBytes;
      const std::size_t first = static_cast<std::size_t>(x) * channels;
      if (palette) {
        std::vector<std::uint8_t> key(p, p + 4);
        // The map's size before the insertion is the next free index, so new colours are numbered
        // 0, 1, 2 and so on, in step with the two palette vectors. The key includes alpha, because
        // the same colour with another alpha needs its own entry.
        auto [at, added] = colours.try_emplace(key, static_cast<unsigned>(colours.size()));
        if (added) {
          rows.palette.push_back({p[0], p[1], p[2]});
          rows.paletteAlpha.push_back(p[3]);
        }
        PutSample(rows.samples, row, first, layout.depth, at->second);
        continue;
      }
      // The largest sample value, used to scale from 8 bits. At depth 16, 200 becomes 200 * 65535
      // / 255 = 51400, which is 0xC8C8, so its high byte is again 200. At depth 1, 255 becomes 1
      // and 0 stays 0.
      const unsigned max = (1u << layout.depth) - 1;
      std::vector<std::uint8_t> values =
          grey ? std::vector<std::uint8_t>{p[0]} : std::vector<std::uint8_t>{p[0], p[1], p[2]};
      if (alpha) values.push_back(p[3]);
      for (std::size_t c = 0; c < values.size(); ++c)
        PutSample(rows.samples, row, first + c, layout.depth, values[c] * max / 255);
    }
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, &AppendOutput, nullptr);
  // A failure comes back as false, not as a jump, so the libpng objects are released on both paths
  // before the result is checked.
  const bool written = WritePngRows(png, info, &rows, rowBytes);
  png_destroy_write_struct(&png, &info);
  EXPECT_TRUE(written) << layout.name;
  return out;
}

// Every pixel different, so a wrong stride, pass or channel order shows.
Image Pattern(int width, int height, bool greyOnly, bool opaque, bool twoLevels = false) {
  Image image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The casts wrap at 256. The pixel at x = 1, y = 2 is 84, 165, 61 with alpha 185.
      auto r = static_cast<std::uint8_t>(x * 50 + y * 17);
      auto g = greyOnly ? r : static_cast<std::uint8_t>(y * 80 + 5);
      auto b = greyOnly ? r : static_cast<std::uint8_t>((x + y) * 20 + 1);
      // A checkerboard of black and white, the two values that a one-bit grey image can hold.
      if (twoLevels) r = g = b = (x + y) % 2 ? 255 : 0;
      const auto a = opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(255 - x * 10 - y * 30);
      image.rgba.insert(image.rgba.end(), {r, g, b, a});
    }
  return image;
}

TEST(DecodeImage, PngOfEveryColourTypeDecodesToItsRgbaPixels) {
  static const PngLayout kLayouts[] = {
      {"rgb8", PNG_COLOR_TYPE_RGB, 8, false},
      {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false},
      {"grey8", PNG_COLOR_TYPE_GRAY, 8, false},
      {"grey-alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
      {"grey1", PNG_COLOR_TYPE_GRAY, 1, false},
      {"palette4", PNG_COLOR_TYPE_PALETTE, 4, false},
      {"palette8-interlaced", PNG_COLOR_TYPE_PALETTE, 8, true},
      {"rgb16", PNG_COLOR_TYPE_RGB, 16, false},
      {"rgba16-interlaced", PNG_COLOR_TYPE_RGBA, 16, true},
      {"grey16", PNG_COLOR_TYPE_GRAY, 16, false},
  };
  for (const auto& layout : kLayouts) {
    const bool grey = !(layout.colour & PNG_COLOR_MASK_COLOR) && layout.colour != PNG_COLOR_TYPE_PALETTE;
    // A palette has no alpha bit in its colour type but carries alpha in a table of its own, so it
    // is tested with transparency. The 15 pixels need at most 15 entries, which fits the 16 of a
    // 4-bit palette.
    const bool opaque = !(layout.colour & PNG_COLOR_MASK_ALPHA) && layout.colour != PNG_COLOR_TYPE_PALETTE;
    // 5 x 3 has pixels in several interlace passes and rows that end inside a byte.
    const Image source = Pattern(5, 3, grey, opaque, layout.depth == 1);
    auto decoded = DecodeImage(EncodeAs(source, layout));
    ASSERT_TRUE(decoded) << layout.name;
    EXPECT_EQ(*decoded, source) << layout.name;
  }
}

TEST(DecodeImage, PngsOfTheBundleBuilderStillDecode) {
  const Image image = Pattern(7, 4, false, false);
  EXPECT_EQ(DecodeImage(EncodePng(image)), image);
}

// ---- JPEG fixtures, written with libjpeg ----

std::string EncodeJpeg(const Image& image, bool grey, bool progressive) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  // Has to be in place before jpeg_create_compress, which may already report errors. libjpeg's
  // standard handler ends the process on a fatal error, so a failed encoding here does not come
  // back to the caller.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  // With a null buffer libjpeg allocates the memory itself and may move it as it grows. Pointer
  // and size are final only after jpeg_finish_compress, and the caller must free the buffer.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = image.width;
  cinfo.image_height = image.height;
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // Needs the input colour space set first. The quality, sampling and progression settings must
  // follow, because the defaults would overwrite them.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  // Full resolution for every component. With halved colour channels the two 8-pixel blocks of
  // TwoBlocks would share one colour block and bleed into each other.
  for (int c = 0; c < cinfo.num_components; ++c)
    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(image.width) * cinfo.input_components);
  // jpeg_write_scanlines advances next_scanline, which ends the loop. Alpha is dropped, and a grey
  // image takes its one sample from red.
  while (cinfo.next_scanline < cinfo.image_height) {
    for (int x = 0; x < image.width; ++x)
      for (int c = 0; c < cinfo.input_components; ++c)
        row[x * cinfo.input_components + c] = image.rgba[(cinfo.next_scanline * image.width + x) * 4 + c];
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

// Two flat 8 x 8 blocks side by side: flat blocks survive the lossy coding almost exactly.
Image TwoBlocks(bool grey) {
  // 16 x 8 is 128 pixels, the number the pixel budget test counts on. The edge lies at x = 8,
  // exactly on the border between two JPEG blocks.
  Image image{16, 8, {}};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      if (grey)
        image.rgba.insert(image.rgba.end(), {std::uint8_t(x < 8 ? 40 : 200), std::uint8_t(x < 8 ? 40 : 200),
                                             std::uint8_t(x < 8 ? 40 : 200), 255});
      else if (x < 8)
        image.rgba.insert(image.rgba.end(), {200, 30, 60, 255});
      else
        image.rgba.insert(image.rgba.end(), {20, 90, 220, 255});
    }
  return image;
}

TEST(DecodeImage, JpegDecodesToOpaqueRgbaWithinTheCodingError) {
  struct Case {
    const char* name;
    bool grey, progressive;
  };
  for (const Case& c :
       {Case{"rgb", false, false}, Case{"grey", true, false}, Case{"progressive", false, true}}) {
    const Image source = TwoBlocks(c.grey);
    auto decoded = DecodeImage(EncodeJpeg(source, c.grey, c.progressive));
    ASSERT_TRUE(decoded) << c.name;
    // The size has to be right before the loop below indexes the decoded bytes by the source's
    // length.
    ASSERT_EQ(decoded->width, 16) << c.name;
    ASSERT_EQ(decoded->height, 8) << c.name;
    // Alpha takes part in the comparison too: it is 255 throughout the source, though JPEG stores
    // none.
    for (std::size_t i = 0; i < source.rgba.size(); ++i)
      ASSERT_NEAR(decoded->rgba[i], source.rgba[i], 3) << c.name << " byte " << i;
  }
}

// ---- refused inputs ----

std::string BigEndianBytes(std::uint32_t v) {
  // Highest byte first, as PNG stores its numbers: 5000 becomes 00 00 13 88.
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The length field counts the data alone, while the CRC covers the type and the data. That is why
// both are joined before the CRC is taken.
std::string Chunk(const std::string& type, const std::string& data) {
  std::string body = type + data;
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return BigEndianBytes(static_cast<std::uint32_t>(data.size())) + body +
         BigEndianBytes(static_cast<std::uint32_t>(crc));
}

// A well-formed PNG header (right CRCs) with an empty pixel chunk behind it.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  // After the two sizes come depth 8, colour type 6 (RGBA) and three zero bytes for compression,
  // filter and interlace. The explicit length keeps those zeros, which would otherwise end the
  // literal.
  const std::string ihdr =
      BigEndianBytes(width) + BigEndianBytes(height) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", "") + Chunk("IEND", "");
}

std::size_t FindMarker(const std::string& jpeg, unsigned char marker) {
  // Starts behind the two-byte start marker and gives the position of the first match's FF byte.
  // If there is none, the test is marked as failed and 0 is returned.
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == marker)
      return i;
  ADD_FAILURE() << "no marker " << int(marker);
  return 0;
}

std::string JpegOfSize(std::uint16_t width, std::uint16_t height) {
  std::string jpeg = EncodeJpeg(TwoBlocks(false), false, false);
  const std::size_t sof = FindMarker(jpeg, 0xC0);  // FF C0, length, precision, height, width
  // Only the declared size changes; the coded data still belongs to a 16 x 8 image. 60000 is
  // written as EA 60. The FF C0 header belongs to baseline files, so the source must not be
  // progressive.
  jpeg[sof + 5] = char(height >> 8), jpeg[sof + 6] = char(height);
  jpeg[sof + 7] = char(width >> 8), jpeg[sof + 8] = char(width);
  return jpeg;
}

// All codes of the first Huffman table claim one bit: more codes than one bit can tell apart.
std::string JpegWithOversubscribedHuffmanTable() {
  std::string jpeg = EncodeJpeg(TwoBlocks(false), false, false);
  const std::size_t counts = FindMarker(jpeg, 0xC4) + 5;  // FF C4, length, class and index, 16 counts
  int total = 0;
  // Each count is read before it is cleared, and their sum goes into the first one. The number of
  // symbols still matches the segment's length, so only the code lengths are impossible.
  for (int i = 0; i < 16; ++i) total += static_cast<unsigned char>(jpeg[counts + i]), jpeg[counts + i] = 0;
  jpeg[counts] = static_cast<char>(total);
  return jpeg;
}

std::string JpegWithHuffmanTableIndex(int index) {
  std::string jpeg = EncodeJpeg(TwoBlocks(false), false, false);
  // This byte holds the table class in its high half and the table index in its low half, so 7
  // means class 0, index 7. libjpeg has four tables of each class.
  jpeg[FindMarker(jpeg, 0xC4) + 4] = static_cast<char>(index);
  return jpeg;
}

TEST(DecodeImage, RefusesBrokenForgedAndForeignInputsWithAClearError) {
  using namespace std::string_literals;
  const std::string png = EncodePng(Pattern(5, 3, false, false));
  std::string badCrc = png;
  // Changes the width from 5 to 0x01000005 and leaves the stored CRC as it was, so the CRC must be
  // what is reported.
  badCrc[16] ^= 1;  // a bit of the width, under the header chunk's CRC
  const std::string jpeg = EncodeJpeg(TwoBlocks(false), false, false);
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // The bmp and gif bytes use the s suffix because they contain zeros. Sides of 0x7fffffff and 0
  // are refused by libpng itself, before the budget is asked. 5000 x 4000, which is 20 million
  // pixels, passes libpng's checks and must be stopped by the budget. 60000 stays below libjpeg's
  // own side limit of 65500 for the same reason.
  const Case cases[] = {
      {"empty", "", "no image data"},
      {"text", "not an image", "not a PNG or JPEG image"},
      {"pnm header of 16384 x 16384", "P6\n16384 16384\n255\n", "not a PNG or JPEG image"},
      {"bmp", "BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0"s, "not a PNG or JPEG image"},
      {"gif", "GIF89a\x01\0\x01\0\x80\0\0"s, "not a PNG or JPEG image"},
      {"png signature only", png.substr(0, 8), "PNG: the data ends before the image does"},
      {"png cut in its pixel data", png.substr(0, png.size() - 20),
       "PNG: the data ends before the image does"},
      {"png header with a wrong CRC", badCrc, "PNG: IHDR: CRC error"},
      {"png with a side past any budget", PngHeaderOnly(0x7fffffff, 1), "PNG: Invalid IHDR data"},
      {"png past the pixel budget", PngHeaderOnly(5000, 4000),
       "PNG: an image of 5000x4000 pixels is past the budget"},
      {"png of no pixels", PngHeaderOnly(0, 7), "PNG: Invalid IHDR data"},
      {"jpeg start marker only", jpeg.substr(0, 3), "JPEG: Premature end of JPEG file"},
      {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2), "JPEG: Premature end of JPEG file"},
      {"jpeg of no rows", JpegOfSize(16, 0), "JPEG: Empty JPEG image"},
      {"jpeg past the pixel budget", JpegOfSize(60000, 60000),
       "JPEG: an image of 60000x60000 pixels is past the budget"},
      {"jpeg with an oversubscribed huffman table", JpegWithOversubscribedHuffmanTable(),
       "JPEG: Bogus Huffman table definition"},
      {"jpeg with a huffman table index past the tables", JpegWithHuffmanTableIndex(7),
       "JPEG: Bogus DHT index 7"},
  };
  for (const Case& c : cases) {
    // The two entry points must agree: one turns a refusal into an empty result, the other throws
    // with the reason.
    EXPECT_EQ(DecodeImage(c.bytes), std::nullopt) << c.name;
    try {
      DecodeImageOrThrow(c.bytes);
      ADD_FAILURE() << c.name << " decoded";
    } catch (const ImageDecodeError& e) {
      // Looks for the text anywhere in the message, so the decoder may add words around it.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(DecodeImage, ThePixelBudgetIsASetting) {
  const std::string png = EncodePng(Pattern(3, 2, false, false));
  const std::string jpeg = EncodeJpeg(TwoBlocks(false), false, false);
  // The limit counts pixels and is inclusive: 3 x 2 is refused at 5 and accepted at 6, and the 16
  // x 8 JPEG is refused at 127 and accepted at 128.
  EXPECT_EQ(DecodeImage(png, ImageLimits{5}), std::nullopt);
  EXPECT_TRUE(DecodeImage(png, ImageLimits{6}));
  EXPECT_EQ(DecodeImage(jpeg, ImageLimits{127}), std::nullopt);
  EXPECT_TRUE(DecodeImage(jpeg, ImageLimits{128}));
  Texture2D texture("avatar", 2, 2);
  // The limit also applies when a texture loads the image, and the refused load leaves the texture
  // at its old width of 2.
  EXPECT_FALSE(texture.LoadImage(png, ImageLimits{5}));
  EXPECT_EQ(texture.Width(), 2);
}

}  // namespace
}  // namespace zt::platform
