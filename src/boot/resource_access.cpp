/*
 * Routes the boot layer's resource calls through one replaceable table of functions. A wrapper
 * first records its step, then calls the table's entry; an empty entry makes the call do nothing
 * or return null. The table is built on first use and shared by the whole process, so a replaced
 * entry stays in effect until it is set again or RestoreDefaultResources runs.
 */
#include "boot/resource_access.hpp"

#include <string>

#include "boot/boot_trace.hpp"
#include "platform/text/number_format.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"

namespace zt::boot {
namespace {

// The lambdas look the managers up when they are called, so building the table does not touch
// them.
ResourceAccess Defaults() {
  ResourceAccess access;
  access.createResourceRoots = [] { resources::KResourceModule::Instance(false); };
  access.setFileSearchStrategy = [] { resources::ResMgr::SetFileSearchStrategy(); };
  access.preloadManifest = [] { resources::ResMgr::PreloadManifest(); };
  access.getSpriteAtlas = [](const std::string& path, const std::string& extension) {
    return resources::ResMgr::Instance()->GetAsset<platform::SpriteAtlas>(path, extension);
  };
  access.instantiatePrefab = [](const std::string& name) {
    return resources::ResMgr::Instance()->Instantiate(name);
  };
  access.realeaseBundleHandle = [](double clock) {
    resources::ResMgr::Instance()->RealeaseBundleHandle(clock);
  };
  return access;
}

}  // namespace

ResourceAccess& Resources() {
  static ResourceAccess access = Defaults();
  return access;
}

// Assigns into the existing table, so references from Resources() stay valid. It must not run from
// inside one of the table's functions, as that would destroy the function being executed.
void RestoreDefaultResources() {
  Resources() = Defaults();
}

void CreateResourceRoots() {
  RecordStep("KResourceModule.Instance", "simulate=false");
  if (Resources().createResourceRoots) Resources().createResourceRoots();
}

void SetFileSearchStrategy() {
  RecordStep("ResMgr.SetFileSearchStrategy");
  if (Resources().setFileSearchStrategy) Resources().setFileSearchStrategy();
}

void PreloadManifest() {
  RecordStep("ResMgr.PreloadManifest");
  if (Resources().preloadManifest) Resources().preloadManifest();
}

std::shared_ptr<platform::SpriteAtlas> GetSpriteAtlas(const std::string& path, const std::string& extension) {
  // An empty extension leaves the separator in place: "atlas/icons" is recorded as "atlas/icons|".
  RecordStep("ResMgr.GetAsset", path + "|" + extension);
  return Resources().getSpriteAtlas ? Resources().getSpriteAtlas(path, extension) : nullptr;
}

platform::Handle<platform::GameObject> InstantiatePrefab(const std::string& templateName) {
  RecordStep("ResMgr.Instantiate", templateName);
  return Resources().instantiatePrefab ? Resources().instantiatePrefab(templateName)
                                       : platform::Handle<platform::GameObject>{};
}

void RealeaseBundleHandle(double currentTime) {
  // The text form is for the trace only; the release function gets the clock value itself.
  RecordStep("ResMgr.RealeaseBundleHandle", platform::FormatNumber(currentTime));
  if (Resources().realeaseBundleHandle) Resources().realeaseBundleHandle(currentTime);
}

}  // namespace zt::boot
