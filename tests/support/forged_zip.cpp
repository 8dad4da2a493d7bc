/*
 * Builds a zip archive with a single entry directly from header fields, so that the headers may
 * disagree with the data. The data is deflated first, then the sizes, the checksum and an optional
 * zip64 field are settled, and the same values go into the local header and the central directory.
 * The directory's own offset and size stay true whatever the entry declares, so a reader can still
 * find the entry.
 */
#include "support/forged_zip.hpp"

#include <zlib.h>

#include <stdexcept>

namespace zt::testing {
namespace {

// Appends the low bytes of value, lowest first, as zip stores numbers: Put(out, 20, 2) adds 0x14
// 0x00. Higher bytes are dropped, so a declared size beyond 32 bits needs zip64.
void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

std::string RawDeflate(const std::string& data) {
  z_stream stream{};
  // Negative window bits make zlib write a bare deflate stream without its own header and trailer,
  // which is the form a zip entry holds.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can
  // complete; the string is cut to the real length afterwards.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  // Called before the result is checked, so that the stream is released on the throwing path too.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return out;
}

}  // namespace

std::string ForgedZip(const ForgedZipEntry& entry) {
  constexpr std::uint32_t kMarker64 = 0xFFFFFFFF;
  const std::string stored = RawDeflate(entry.data);
  const std::uint64_t size = entry.declaredSize.value_or(entry.data.size());
  const std::uint64_t storedSize = entry.declaredStoredSize.value_or(stored.size());
  // Taken over the real data, even when the declared size differs.
  std::uint32_t crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
  // Flipping one bit guarantees a different checksum.
  if (entry.wrongCrc) crc ^= 1;
  std::string extra;
  if (entry.zip64) {
    Put(extra, 0x0001, 2);
    Put(extra, 16, 2);
    // Inside the zip64 field the uncompressed size comes first, the reverse of the order in the
    // headers. Its length is 16 for two numbers of 8 bytes.
    Put(extra, size, 8);
    Put(extra, storedSize, 8);
  }
  const std::uint16_t version = entry.zip64 ? 45 : 20;
  // The fields a local and a central header share, from the version needed on.
  const auto common = [&] {
    std::string out;
    Put(out, version, 2);
    Put(out, 0, 2);  // flags
    Put(out, 8, 2);  // deflated
    Put(out, 0, 4);  // time and date
    Put(out, crc, 4);
    // The marker tells a reader to take the size from the zip64 field instead.
    Put(out, entry.zip64 ? kMarker64 : storedSize, 4);
    Put(out, entry.zip64 ? kMarker64 : size, 4);
    Put(out, entry.name.size(), 2);
    Put(out, extra.size(), 2);
    return out;
  };
  std::string zip;
  Put(zip, 0x04034b50, 4);
  zip += common() + entry.name + extra + stored;
  // Taken before the directory is written: the end record needs this offset, and the directory's
  // size is measured from it.
  const std::uint64_t directoryAt = zip.size();
  Put(zip, 0x02014b50, 4);
  Put(zip, version, 2);  // made by
  zip += common();
  Put(zip, 0, 2);  // comment
  Put(zip, 0, 2);  // disk
  Put(zip, 0, 2);  // internal attributes
  Put(zip, 0, 4);  // external attributes
  Put(zip, 0, 4);  // local header at the start
  zip += entry.name + extra;
  const std::uint64_t directorySize = zip.size() - directoryAt;
  Put(zip, 0x06054b50, 4);
  Put(zip, 0, 4);  // disks
  Put(zip, 1, 2);
  Put(zip, 1, 2);
  Put(zip, directorySize, 4);
  Put(zip, directoryAt, 4);
  Put(zip, 0, 2);  // comment
  return zip;
}

}  // namespace zt::testing
