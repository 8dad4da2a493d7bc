// PNG through libpng. libpng reports errors by longjmp to the setjmp of the step that runs: the
// steps below hold nothing with a destructor, and the C++ owner of the read struct lives in the
// frame above them, which the jump never crosses.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/assets/texture_decoders.hpp"

namespace zt::platform::texture_decoders {
namespace {

constexpr std::string_view kFormat = "PNG";

// Where the read callback takes its bytes from, and where the error callback leaves its text.
struct PngInput {
  const png_byte* data;
  std::size_t size;
  std::size_t at;
  char error[200];
};

void OnError(png_structp png, png_const_charp message) {
  auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
  std::snprintf(input->error, sizeof input->error, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are about ancillary chunks that libpng skips; the pixels are unaffected.
void OnWarning(png_structp, png_const_charp) {}

void ReadInput(png_structp png, png_bytep out, std::size_t length) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (length > input->size - input->at) png_error(png, "the data ends before the image does");
  std::memcpy(out, input->data + input->at, length);
  input->at += length;
}

bool ReadHeader(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  return true;
}

// Every colour type, bit depth and interlace becomes 8-bit RGBA rows.
bool StartRows(png_structp png, png_infop info, int* passes) {
  if (setjmp(png_jmpbuf(png))) return false;
  const png_byte colour = png_get_color_type(png, info);
  const png_byte depth = png_get_bit_depth(png, info);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  *passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(png_get_image_width(png, info)) * 4)
    png_error(png, "unexpected row layout");
  return true;
}

bool ReadRows(png_structp png, png_bytep pixels, std::size_t rowBytes, png_uint_32 height, int passes) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, pixels + y * rowBytes, nullptr);
  return true;
}

class PngReader {
 public:
  explicit PngReader(PngInput& input) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, &OnError, &OnWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) throw ImageDecodeError("PNG: out of memory");
    png_set_read_fn(png_, &input, &ReadInput);
  }
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

[[noreturn]] void Fail(const PngInput& input) {
  throw ImageDecodeError(std::string(kFormat) + ": " + input.error);
}

}  // namespace

bool LooksLikePng(std::string_view encoded) {
  return encoded.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(encoded.data()), 0, 8) == 0;
}

Image DecodePng(std::string_view encoded, const ImageLimits& limits) {
  PngInput input{reinterpret_cast<const png_byte*>(encoded.data()), encoded.size(), 0, {}};
  PngReader reader(input);
  // Refuses absurd sides while the header is read, before libpng sizes its row buffers.
  const auto side = static_cast<png_uint_32>(
      std::min<std::uint64_t>(limits.maxPixels, std::numeric_limits<std::int32_t>::max()));
  png_set_user_limits(reader.png(), side, side);
  if (!ReadHeader(reader.png(), reader.info())) Fail(input);
  const png_uint_32 width = png_get_image_width(reader.png(), reader.info());
  const png_uint_32 height = png_get_image_height(reader.png(), reader.info());
  CheckHeaderSize(kFormat, width, height, limits);
  int passes = 1;
  if (!StartRows(reader.png(), reader.info(), &passes)) Fail(input);
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  if (!ReadRows(reader.png(), image.rgba.data(), static_cast<std::size_t>(width) * 4, height, passes))
    Fail(input);
  return image;
}

}  // namespace zt::platform::texture_decoders
