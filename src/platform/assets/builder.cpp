/*
 * Builds bundle files from assets or ready payloads. The Add functions collect entries in an image
 * through AddRaw, Bytes composes that image behind an optional prefix, and Write stores the result
 * by way of a temporary file.
 */
#include "platform/assets/builder.hpp"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/assets/payload_codec.hpp"

namespace zt::platform {

BundleWriter::BundleWriter(std::string bundleName) {
  image_.name = std::move(bundleName);
}

BundleWriter& BundleWriter::Add(std::string_view path, const Asset& asset) {
  // Destroy has released the payload, so there is nothing left to encode.
  if (asset.Destroyed()) throw std::invalid_argument("cannot store the destroyed asset " + asset.Name());
  return AddRaw(path, asset.Type(), asset.Name(), EncodePayload(asset));
}

BundleWriter& BundleWriter::AddPngTexture(std::string_view path, std::string name, std::string_view png) {
  return AddRaw(path, AssetType::Texture2D, std::move(name), EncodePngTexturePayload(png));
}

BundleWriter& BundleWriter::AddRaw(std::string_view path, AssetType type, std::string name,
                                   std::string payload) {
  if (path.empty()) throw std::invalid_argument("an asset needs a path");
  std::string lowered = AsciiLower(path);
  // Uniqueness covers path and type together: "UI/Icon.png" may be added as Texture2D and as
  // Sprite, but a second Sprite under "ui/icon.png" throws.
  for (const auto& e : image_.entries)
    if (e.path == lowered && e.type == type)
      throw std::invalid_argument("two " + std::string(AssetTypeName(type)) + " assets under " + lowered);
  image_.entries.push_back({std::move(lowered), type, std::move(name), std::move(payload)});
  return *this;
}

// The bundle begins at prefix.size(), which is the offset to give LoadFromFile.
std::string BundleWriter::Bytes(std::string_view prefix) const {
  std::string out(prefix);
  out += ComposeBundleImage(image_);
  return out;
}

void BundleWriter::Write(const std::filesystem::path& file, std::string_view prefix) const {
  WriteFileAtomically(file, Bytes(prefix));
}

// Repeatable filler: equal length and seed give equal bytes. Unsigned arithmetic wraps modulo
// 2^32, and the top byte is used because the low bits of such a generator repeat quickly. Seed 0
// starts at state 1, and its first byte is 60.
std::string PrefixBytes(std::size_t length, std::uint32_t seed) {
  std::string out(length, '\0');
  std::uint32_t state = seed * 2654435761u + 1;
  for (auto& c : out) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  return out;
}

BundleWriter ManifestBundle(std::string bundleName, std::vector<ManifestEntry> entries) {
  BundleWriter writer(std::move(bundleName));
  writer.Add(AssetBundleManifest::kAssetName, AssetBundleManifest(std::move(entries)));
  return writer;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::filesystem::path temp = file;
  // The temporary sits beside the target, so the rename stays within one directory and replaces
  // the old file in one step.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::system_error(errno, std::generic_category(), "cannot write " + temp.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows up in the check below, before the
    // target is touched.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw std::system_error(errno, std::generic_category(), "cannot write " + temp.string());
    }
  }
  std::filesystem::rename(temp, file);
}

}  // namespace zt::platform
