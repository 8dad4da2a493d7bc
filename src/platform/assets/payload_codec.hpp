#pragma once
// How each asset type is stored inside a bundle entry. Text and opaque data are their raw bytes;
// everything else is a small CBOR document.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/assets/asset.hpp"

namespace zt::platform {

// A bundle or entry that does not follow the format (truncated, damaged, or another format).
class BundleFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string EncodePayload(const Asset& asset);
// Throws BundleFormatError when `payload` is not a valid payload of `type`. When `owner` holds
// the payload's bytes, a text asset views them instead of copying.
AssetPtr DecodePayload(AssetType type, const std::string& name, std::string_view payload,
                       const std::shared_ptr<const std::string>& owner = nullptr);

// A texture payload that keeps the PNG as it is; it is decoded when loaded.
std::string EncodePngTexturePayload(std::string_view png);

}  // namespace zt::platform
