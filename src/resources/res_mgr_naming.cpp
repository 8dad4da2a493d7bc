/*
 * Keeps the "confs" bundle and the normalised bundle settings in the catalogue, filling them on
 * first use, and derives bundle and asset names from paths with those settings.
 */
#include "platform/core/log_console.hpp"
#include "resources/bundle_config.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {

std::shared_ptr<platform::AssetBundle> ResMgr::GetConfBundle() {
  auto& confBundle = catalogue.confBundle;
  // A bundle unloaded elsewhere leaves a handle that is no longer alive, hence the second test. A
  // failed load stores null, so the next call tries again.
  if (!confBundle || !confBundle->Alive()) {
    const std::string name = GetHashBundleName("confs");
    platform::Console().Log(KResourceModule::BundlesPathRelative() + name);
    confBundle = LoadBundleFromFile(name, false);
  }
  return confBundle;
}

const std::vector<BundleSetting>& ResMgr::GetBundleSetting() {
  auto& settings = catalogue.bundleSettings;
  if (!settings) settings = NormaliseBundleSettings(BundleConfig::Packs());
  return *settings;
}

BundleSetting ResMgr::GetBundlePackStrategy(std::string_view relPath) {
  return ChooseBundleSetting(GetBundleSetting(), relPath);
}

std::string ResMgr::GetBundleName(std::string_view path) const {
  return GetHashBundleName(PlainBundleName(GetBundleSetting(), path));
}

std::string ResMgr::GetAssetName(std::string_view path) {
  return AssetNameOf(path);
}

}  // namespace zt::resources
