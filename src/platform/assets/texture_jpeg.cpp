// JPEG through libjpeg-turbo. Its errors end in a longjmp to the setjmp of the step that runs:
// the steps below hold nothing with a destructor, and the C++ owner of the decompressor lives in
// the frame above them, which the jump never crosses.
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

#include "platform/assets/texture_decoders.hpp"

namespace zt::platform::texture_decoders {
namespace {

constexpr std::string_view kFormat = "JPEG";

// A progressive image may repeat scans without end, each one a pass over the whole image.
constexpr int kMaxScans = 500;

// The decompressor's error manager, the jump target of its failures and their text.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char text[JMSG_LENGTH_MAX];
};

JpegErrors& ErrorsOf(j_common_ptr cinfo) {
  // The manager is the first member, so the library's pointer is the struct's.
  return *reinterpret_cast<JpegErrors*>(cinfo->err);
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
  JpegErrors& errors = ErrorsOf(cinfo);
  (*cinfo->err->format_message)(cinfo, errors.text);
  std::longjmp(errors.jump, 1);
}

// Warnings are damaged data the library would paper over with grey: a truncated file, a bad
// entropy segment. An image from outside is either whole or refused.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0) OnError(cinfo);
}

void OnProgress(j_common_ptr cinfo) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (decompress->input_scan_number > kMaxScans) {
    JpegErrors& errors = ErrorsOf(cinfo);
    std::snprintf(errors.text, sizeof errors.text, "more than %d scans", kMaxScans);
    std::longjmp(errors.jump, 1);
  }
}

bool ReadHeader(jpeg_decompress_struct* cinfo, JpegErrors* errors, jpeg_progress_mgr* progress,
                const unsigned char* data, unsigned long size) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_decompress(cinfo);
  // Set after the creation, which clears every field but the error manager.
  cinfo->progress = progress;
  jpeg_mem_src(cinfo, data, size);
  jpeg_read_header(cinfo, TRUE);
  return true;
}

bool StartRows(jpeg_decompress_struct* cinfo, JpegErrors* errors) {
  if (setjmp(errors->jump)) return false;
  cinfo->out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(cinfo);
  return true;
}

bool ReadRows(jpeg_decompress_struct* cinfo, JpegErrors* errors, JSAMPLE* pixels, std::size_t rowBytes) {
  if (setjmp(errors->jump)) return false;
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = pixels + cinfo->output_scanline * rowBytes;
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) return false;
  }
  return true;
}

class JpegReader {
 public:
  JpegReader() {
    std::memset(&cinfo_, 0, sizeof cinfo_);
    std::memset(&errors_, 0, sizeof errors_);
    cinfo_.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = &OnError;
    errors_.manager.emit_message = &OnMessage;
    progress_.progress_monitor = &OnProgress;
  }
  // Safe on a decompressor whose creation failed: it then owns no memory.
  ~JpegReader() { jpeg_destroy_decompress(&cinfo_); }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  jpeg_decompress_struct* cinfo() { return &cinfo_; }
  JpegErrors* errors() { return &errors_; }
  jpeg_progress_mgr* progress() { return &progress_; }
  [[noreturn]] void Fail(const char* fallback = "damaged image data") const {
    throw ImageDecodeError(std::string(kFormat) + ": " + (errors_.text[0] ? errors_.text : fallback));
  }

 private:
  jpeg_decompress_struct cinfo_;
  JpegErrors errors_;
  jpeg_progress_mgr progress_{};
};

}  // namespace

bool LooksLikeJpeg(std::string_view encoded) {
  return encoded.size() >= 3 && static_cast<unsigned char>(encoded[0]) == 0xFF &&
         static_cast<unsigned char>(encoded[1]) == 0xD8 && static_cast<unsigned char>(encoded[2]) == 0xFF;
}

Image DecodeJpeg(std::string_view encoded, const ImageLimits& limits) {
  if (encoded.size() > static_cast<std::size_t>(static_cast<unsigned long>(-1)))
    throw ImageDecodeError("JPEG: the data is too large");
  JpegReader reader;
  if (!ReadHeader(reader.cinfo(), reader.errors(), reader.progress(),
                  reinterpret_cast<const unsigned char*>(encoded.data()),
                  static_cast<unsigned long>(encoded.size())))
    reader.Fail();
  CheckHeaderSize(kFormat, reader.cinfo()->image_width, reader.cinfo()->image_height, limits);
  if (!StartRows(reader.cinfo(), reader.errors())) reader.Fail();
  const JDIMENSION width = reader.cinfo()->output_width;
  const JDIMENSION height = reader.cinfo()->output_height;
  if (reader.cinfo()->output_components != 4 || width != reader.cinfo()->image_width ||
      height != reader.cinfo()->image_height)
    throw ImageDecodeError("JPEG: unexpected output layout");
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  if (!ReadRows(reader.cinfo(), reader.errors(), image.rgba.data(), static_cast<std::size_t>(width) * 4))
    reader.Fail("the data ends before the image does");
  return image;
}

}  // namespace zt::platform::texture_decoders
