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

struct BundleImage {
  std::string name;
  std::vector<BundleEntry> entries;
  std::uint32_t checksum = 0;  // CRC-32 of the body, as read (ignored when composing)
};

// The bundle bytes without a prefix.
std::string ComposeBundleImage(const BundleImage& image);
// `data` starts at the header. Throws BundleFormatError saying what is wrong.
BundleImage ParseBundleImage(std::string_view data);

}  // namespace zt::platform
