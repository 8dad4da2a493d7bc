/*
 * Converts between a BundleImage and the bytes of a bundle: a fixed 16-byte header followed by a
 * CBOR body. Writing encodes the body first, because the header carries its length and checksum.
 * Reading goes the other way, checking the header and the checksum before the CBOR reader walks
 * the body. The resulting table holds views into the caller's bytes, so no text or payload is
 * copied.
 */
#include "platform/assets/bundle_format.hpp"

#include <zlib.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/assets/cbor_reader.hpp"
#include "platform/assets/payload_codec.hpp"

namespace zt::platform {
namespace {

using nlohmann::json;

// Lowest byte first whatever the host's byte order: 258 is written as 2, 1, 0, 0.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Needs four bytes from `at` on; ReadBundleTable checks the header size before calling. The cast
// to unsigned char keeps bytes from 0x80 up from being sign-extended into the higher bits.
std::uint32_t GetU32(std::string_view data, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i])) << (8 * i);
  return v;
}

std::uint32_t Crc(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes 32-bit lengths; bodies are limited to that anyway.
  return static_cast<std::uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// One {"path", "type", "name", "data"} map; other keys are passed over and a repeated key counts
// as its last value, as with any reader of the document.
BundleEntryView ReadEntry(CborReader& reader) {
  BundleEntryView entry{};
  // Presence is tracked apart from the values, since an empty path, name or payload is still a
  // present one.
  bool havePath = false, haveType = false, haveName = false, haveData = false;
  auto pairs = reader.Map();
  while (reader.Next(pairs)) {
    const std::string_view key = reader.Text();
    if (key == "path") {
      entry.path = reader.Text();
      havePath = true;
    } else if (key == "type") {
      const std::int64_t tag = reader.Integer();
      // The range is checked before narrowing; otherwise a tag of 256 would wrap to 0 and be
      // looked up as another type.
      const auto type =
          tag >= 0 && tag <= 255 ? AssetTypeFromTag(static_cast<std::uint8_t>(tag)) : std::nullopt;
      if (!type) throw BundleFormatError("entry of unknown type " + std::to_string(tag));
      entry.type = *type;
      haveType = true;
    } else if (key == "name") {
      entry.name = reader.Text();
      haveName = true;
    } else if (key == "data") {
      entry.payload = reader.Bytes();
      haveData = true;
    } else {
      reader.Skip();
    }
  }
  if (!havePath || !haveType || !haveName || !haveData)
    throw BundleFormatError("an entry lacks its path, type, name or data");
  return entry;
}

BundleTable ReadTable(std::string_view body) {
  CborReader reader(body);
  BundleTable table;
  bool haveName = false, haveEntries = false;
  auto pairs = reader.Map();
  while (reader.Next(pairs)) {
    const std::string_view key = reader.Text();
    if (key == "name") {
      table.name = reader.Text();
      haveName = true;
    } else if (key == "entries") {
      // A second "entries" key replaces the first list instead of adding to it, matching how the
      // plain fields are overwritten.
      table.entries.clear();
      auto items = reader.Array();
      while (reader.Next(items)) table.entries.push_back(ReadEntry(reader));
      haveEntries = true;
    } else {
      reader.Skip();
    }
  }
  if (!reader.AtEnd()) throw BundleFormatError("bytes after the document");
  if (!haveName || !haveEntries) throw BundleFormatError("the bundle name or its entries are missing");
  return table;
}

}  // namespace

std::string ComposeBundleImage(const BundleImage& image) {
  json entries = json::array();
  for (const auto& e : image.entries) {
    // Each inner pair starts with a string, so the library makes this an object, not an array. The
    // payload goes in as binary to become a CBOR byte string, which is what ReadEntry asks for.
    entries.push_back(
        {{"path", e.path},
         {"type", static_cast<int>(e.type)},
         {"name", e.name},
         {"data", json::binary_t(std::vector<std::uint8_t>(e.payload.begin(), e.payload.end()))}});
  }
  const std::vector<std::uint8_t> body = json::to_cbor(json{{"name", image.name}, {"entries", entries}});
  // The header stores the length in 32 bits, so a larger body could not be described.
  if (body.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("bundle too large");
  const std::string_view bodyView(reinterpret_cast<const char*>(body.data()), body.size());

  std::string out(kBundleMagic);
  PutU32(out, kBundleVersion);
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  PutU32(out, Crc(bodyView));
  out.append(bodyView);
  return out;
}

// The checks run from cheap to costly, and each relies on the one before: the size check makes the
// header fields readable, and the version is settled before the length and checksum are
// interpreted.
BundleTable ReadBundleTable(std::string_view data) {
  if (data.size() < kBundleHeaderSize) throw BundleFormatError("too short for a bundle header");
  if (data.substr(0, kBundleMagic.size()) != kBundleMagic)
    throw BundleFormatError("not a bundle (bad magic)");
  const std::uint32_t version = GetU32(data, 4);
  if (version != kBundleVersion)
    throw BundleFormatError("unsupported bundle version " + std::to_string(version));
  const std::uint32_t length = GetU32(data, 8);
  const std::string_view body = data.substr(kBundleHeaderSize);
  // A header announcing 100 bytes in a file of 115 leaves 99 for the body and is reported as
  // "truncated: 99 of 100 bytes".
  if (body.size() < length)
    throw BundleFormatError("truncated: " + std::to_string(body.size()) + " of " + std::to_string(length) +
                            " bytes");
  if (body.size() > length) throw BundleFormatError("unexpected bytes after the bundle");
  const std::uint32_t checksum = GetU32(data, 12);
  if (Crc(body) != checksum) throw BundleFormatError("checksum mismatch");

  try {
    BundleTable table = ReadTable(body);
    table.checksum = checksum;
    return table;
  } catch (const BundleFormatError& e) {
    // Marks errors found inside the body, after the checksum matched, apart from the header errors
    // above.
    throw BundleFormatError(std::string("damaged bundle table: ") + e.what());
  }
}

}  // namespace zt::platform
