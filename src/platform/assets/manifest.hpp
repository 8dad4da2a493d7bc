#pragma once
// The dependency manifest: every bundle of a build in a fixed order, each with its direct
// dependencies. Bundle names are matched ignoring ASCII case.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.hpp"
#include "platform/assets/text_hash.hpp"

namespace zt::platform {

struct ManifestEntry {
  std::string bundle;
  std::vector<std::string> dependencies;  // direct ones, in declaration order
  bool operator==(const ManifestEntry&) const = default;
};

class AssetBundleManifest final : public Asset {
 public:
  static constexpr AssetType kType = AssetType::Manifest;
  static constexpr std::string_view kAssetName = "AssetBundleManifest";

  explicit AssetBundleManifest(std::vector<ManifestEntry> entries);

  const std::vector<ManifestEntry>& Entries() const { return entries_; }
  // Every bundle, in the manifest's order.
  std::vector<std::string> GetAllAssetBundles() const;
  // Direct dependencies of `bundle`; empty for an unknown bundle.
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  // All dependencies, direct ones first (in declaration order), then theirs, each once; the bundle
  // itself never appears, so a cycle ends.
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

 private:
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

  void ReleaseData() override;
  // The first entry of that name, kUnknown without one.
  std::size_t IndexOf(std::string_view bundle) const;
  const ManifestEntry* Find(std::string_view bundle) const;

  std::vector<ManifestEntry> entries_;
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>
      index_;  // lower-cased -> first entry
  // Per entry, IndexOf each direct dependency, so walking the graph needs no name lookups.
  std::vector<std::vector<std::size_t>> dependencyIndices_;
};

// ASCII lower case; other bytes stay.
std::string AsciiLower(std::string_view text);
bool AsciiEqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zt::platform
