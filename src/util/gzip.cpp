/*
 * Packs and unpacks gzip data in memory by driving zlib's streaming calls through a fixed 16 KiB
 * output buffer that is appended to a growing result. Each direction keeps its zlib state in a
 * small owning class, so a throw midway still frees it. Decompression also bounds the total output
 * and insists on complete members.
 */
#include "util/gzip.hpp"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "util/errors.hpp"

namespace zt::util {
namespace {

constexpr int kLevel = 6;
constexpr int kGzipWindowBits = 15 + 16;  // +16: gzip wrapper instead of zlib's
constexpr int kMemLevel = 8;
constexpr std::size_t kInputChunk = 512;
constexpr std::size_t kOutputChunk = 16 * 1024;

std::string ZlibMessage(const z_stream& stream, int code) {
  std::string text = stream.msg ? stream.msg : zError(code);
  return text;
}

// Owns a z_stream for deflate or inflate, so every exit releases zlib's memory.
class DeflateStream {
 public:
  DeflateStream() {
    if (deflateInit2(&stream_, kLevel, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw UtilError("gzip: cannot start the compressor");
    }
  }
  ~DeflateStream() { deflateEnd(&stream_); }
  // zlib's internal state points back to its z_stream and must be freed once, so copying is ruled
  // out.
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;
  z_stream& get() { return stream_; }

 private:
  z_stream stream_{};
};

class InflateStream {
 public:
  InflateStream() {
    if (inflateInit2(&stream_, kGzipWindowBits) != Z_OK)
      throw UtilError("gzip: cannot start the decompressor");
  }
  ~InflateStream() { inflateEnd(&stream_); }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
  z_stream& get() { return stream_; }

 private:
  z_stream stream_{};
};

}  // namespace

Bytes GzipCompress(ByteView data) {
  DeflateStream holder;
  z_stream& z = holder.get();
  Bytes out;
  std::uint8_t buffer[kOutputChunk];
  std::size_t offset = 0;
  int flush = Z_NO_FLUSH;
  do {
    std::size_t take = std::min(kInputChunk, data.size() - offset);
    z.next_in = const_cast<Bytef*>(data.data() + offset);
    z.avail_in = static_cast<uInt>(take);
    offset += take;
    // The last piece carries Z_FINISH: 1200 bytes go in as 512, 512 and 176, and empty input
    // finishes at once, giving a valid member with no content.
    flush = offset == data.size() ? Z_FINISH : Z_NO_FLUSH;
    // A completely filled buffer may leave output pending, so deflate runs again until it leaves
    // room; by then the piece is fully consumed.
    do {
      z.next_out = buffer;
      z.avail_out = sizeof buffer;
      int rc = deflate(&z, flush);
      if (rc == Z_STREAM_ERROR) throw UtilError("gzip: " + ZlibMessage(z, rc));
      out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    } while (z.avail_out == 0);
  } while (flush != Z_FINISH);
  return out;
}

Bytes GzipDecompress(ByteView data, std::size_t outputLimit) {
  if (data.empty()) throw DataFormatError("gzip: the data is empty, not gzip");
  // avail_in is a uInt, so a larger size would be cut by the cast below.
  if (data.size() > static_cast<std::size_t>(static_cast<uInt>(-1)))
    throw RangeError("gzip: input too large");
  InflateStream holder;
  z_stream& z = holder.get();
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  Bytes out;
  std::uint8_t buffer[kOutputChunk];
  for (;;) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    int rc = inflate(&z, Z_NO_FLUSH);
    std::size_t produced = sizeof buffer - z.avail_out;
    // Checked before appending and over all members together, so the result never exceeds the
    // limit; reaching it exactly is allowed.
    if (out.size() + produced > outputLimit) {
      throw OutputLimitError("gzip: inflated data exceeds the limit of " + std::to_string(outputLimit) +
                             " bytes");
    }
    out.insert(out.end(), buffer, buffer + produced);
    if (rc == Z_STREAM_END) {
      // Leftover bytes are taken as another member: the reset keeps next_in and avail_in, so
      // trailing bytes without a gzip header fail as invalid data.
      if (z.avail_in == 0) return out;
      // Another member follows.
      if (inflateReset(&z) != Z_OK) throw UtilError("gzip: cannot restart the decompressor");
      continue;
    }
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) {
      throw DataFormatError("gzip: invalid data: " + ZlibMessage(z, rc));
    }
    if (rc == Z_MEM_ERROR) throw UtilError("gzip: out of memory");
    // Either no progress is possible, or the input is used up and nothing more came out: the data
    // is cut short.
    if (rc == Z_BUF_ERROR || (rc == Z_OK && z.avail_in == 0 && produced == 0)) {
      throw DataFormatError("gzip: the data ends before the end of the gzip stream");
    }
  }
}

}  // namespace zt::util
