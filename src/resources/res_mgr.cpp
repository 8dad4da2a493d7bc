/*
 * Holds the one shared ResMgr, created on first request, and clears the static state around it for
 * tests.
 */
#include "resources/res_mgr.hpp"

#include "resources/bundle_config.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/loaded_s_assets.hpp"

namespace zt::resources {
namespace {

// A function-local static is built on first use, so callers do not depend on static initialisation
// order across files.
std::shared_ptr<ResMgr>& Slot() {
  static std::shared_ptr<ResMgr> instance;
  return instance;
}

}  // namespace

std::shared_ptr<ResMgr> ResMgr::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_shared<ResMgr>();
  return slot;
}

void ResMgr::SetInstance(std::shared_ptr<ResMgr> instance) {
  Slot() = std::move(instance);
}

void ResMgr::ResetForTests() {
  Slot().reset();
  catalogue.Clear();
  bundleCache.Clear();
  CleanTypedCaches();
  pbFile.reset();
  I18nList.clear();
  urlTextureList.reset();
  avatarFile.reset();
  BundleConfig::Reset();
}

}  // namespace zt::resources
