#pragma once
// What the resource manager knows about the package's bundles before it loads any of them: the
// packing rules (from the "confs" bundle), the manifest with the bundle it came in, and the
// manifest's plain-to-hashed name map. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/manifest.hpp"
#include "resources/bundle_rules.hpp"
#include "resources/name_map.hpp"

namespace zt::resources {

struct BundleCatalogue {
  std::optional<std::vector<BundleSetting>> bundleSettings;  // normalised, built on first use
  std::shared_ptr<platform::AssetBundle> confBundle;         // "confs", loaded once, not counted
  std::shared_ptr<platform::AssetBundle> mainAssetBundle;    // the bundle the manifest came in
  std::shared_ptr<platform::AssetBundleManifest> manifest;
  // Plain bundle name -> the manifest's hashed name; filled by each manifest preload and kept
  // when the rest is dropped.
  NameMap<std::string> nameAndHash;

  // The hashed name of a plain one (exact, case-sensitive), else `plain` itself; a view of the
  // table's value or of `plain`, without a copy.
  std::string_view Hashed(std::string_view plain) const {
    auto found = nameAndHash.find(plain);
    return found == nameAndHash.end() ? plain : std::string_view(found->second);
  }
  // The teardown after a hot update: everything but the name map.
  void DropLoaded() {
    bundleSettings.reset();
    confBundle.reset();
    mainAssetBundle.reset();
    manifest.reset();
  }
  void Clear() {
    DropLoaded();
    nameAndHash.clear();
  }
};

}  // namespace zt::resources
