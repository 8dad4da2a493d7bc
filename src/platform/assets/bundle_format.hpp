#pragma once
// The bundle file format. After an optional prefix of any bytes (its length is the offset the
// loader is given):
//   magic "ZTAB" | version u32 | body length u32 | CRC-32 of the body u32   (little endian)
//   body: CBOR {"name": bundle name, "entries": [{"path", "type", "name", "data"}...]}
// "path" is the lower-cased asset path, "type" the AssetType tag, "name" the asset's own name and
// "data" the payload (payload_codec.hpp). Nothing may follow the body.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.hpp"

namespace zt::platform {

inline constexpr std::string_view kBundleMagic = "ZTAB";
inline constexpr std::uint32_t kBundleVersion = 1;
inline constexpr std::size_t kBundleHeaderSize = 16;

struct BundleEntry {
  std::string path;  // lower-cased
  AssetType type;
  std::string name;
  std::string payload;
};

// What a bundle is written from.
struct BundleImage {
  std::string name;
  std::vector<BundleEntry> entries;
};

// An entry of a bundle that was read; its texts and payload are views into the bundle's bytes.
struct BundleEntryView {
  std::string_view path;  // lower-cased
  AssetType type;
  std::string_view name;
  std::string_view payload;
};

// The table of a bundle that was read, viewing into its bytes.
struct BundleTable {
  std::string_view name;
  std::vector<BundleEntryView> entries;
  std::uint32_t checksum = 0;  // CRC-32 of the body, as read
};

// The bundle bytes without a prefix.
std::string ComposeBundleImage(const BundleImage& image);
// `data` starts at the header and must outlive the table. The checksum is verified and the whole
// table read; payloads are not decoded. Throws BundleFormatError saying what is wrong.
BundleTable ReadBundleTable(std::string_view data);

}  // namespace zt::platform
