#pragma once
// Writing bundle files: the library behind the bundle builder and the tests' fixtures.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/bundle_format.hpp"
#include "platform/assets/manifest.hpp"
#include "platform/assets/texture.hpp"

namespace zt::platform {

class BundleWriter {
 public:
  explicit BundleWriter(std::string bundleName);

  // Stores `asset` under `path` (kept lower-cased). A destroyed asset, an empty path or a second
  // asset of the same type under the same path throws std::invalid_argument.
  BundleWriter& Add(std::string_view path, const Asset& asset);
  // A texture kept as the PNG given; the loader decodes it.
  BundleWriter& AddPngTexture(std::string_view path, std::string name, std::string_view png);
  // An entry with any payload, for fixtures with damaged content.
  BundleWriter& AddRaw(std::string_view path, AssetType type, std::string name, std::string payload);

  const std::string& Name() const { return image_.name; }
  // The file content: `prefix` (the bundle offset's bytes) followed by the bundle.
  std::string Bytes(std::string_view prefix = {}) const;
  // Writes Bytes(prefix) to `file` through a temporary name; creates missing folders.
  void Write(const std::filesystem::path& file, std::string_view prefix = {}) const;

 private:
  BundleImage image_;
};

// `length` filler bytes that change with `seed`, for prefixes whose content must not matter.
std::string PrefixBytes(std::size_t length, std::uint32_t seed = 1);

// The manifest bundle: one asset "AssetBundleManifest" listing `entries` in order.
BundleWriter ManifestBundle(std::string bundleName, std::vector<ManifestEntry> entries);

// Writes `bytes` to `file` through a temporary name in the same folder; creates missing folders.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// RGBA image to PNG bytes.
std::string EncodePng(const Image& image);
// Tightly packed pixels (3 or 4 components a pixel, top row first) to JPEG bytes at `quality`.
// Throws std::runtime_error when encoding fails; the caller checks sizes and quality.
std::string EncodeJpeg(int width, int height, int components, const std::uint8_t* pixels, int quality);
// An image of one colour.
Image SolidImage(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

}  // namespace zt::platform
