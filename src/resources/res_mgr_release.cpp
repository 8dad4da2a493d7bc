// The two timed release schedules. Expiry times are on the Lua-driven components' release clock;
// the clock is kept in double precision, so it does not stall in long sessions.
#include "resources/hooks.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {
namespace {

void Schedule(std::map<std::string, double>& schedule, std::string_view relPath, std::int32_t delay) {
  const std::string name(relPath);
  schedule.erase(name);
  schedule.emplace(name, Hooks().releaseClock() + delay);
}

}  // namespace

void ResMgr::AddBundleReleaseMapByRelPath(std::string_view relPath) {
  Schedule(bundleReleaseMap, relPath, defeatIntervalTime);
}

void ResMgr::AddBundleSelfReleaseMapByRelPath(std::string_view relPath) {
  Schedule(bundleSelfReleaseMap, relPath, defeatIntervalTime);
}

void ResMgr::RemoveBundleReleaseMapByRelPath(std::string_view relPath) {
  // Called on every bundle load, when the schedule is mostly empty.
  if (!bundleReleaseMap.empty()) bundleReleaseMap.erase(std::string(relPath));
}

void ResMgr::RemoveBundleSelfReleaseMapByRelPath(std::string_view relPath) {
  bundleSelfReleaseMap.erase(std::string(relPath));
}

void ResMgr::AddBundleReleaseMapByName(std::string_view name) {
  AddBundleReleaseMapByRelPath(GetBundleName(name));
}

void ResMgr::AddBundleSelfReleaseMapByName(std::string_view name) {
  AddBundleSelfReleaseMapByRelPath(GetBundleName(name));
}

void ResMgr::RemoveBundleReleaseMapByName(std::string_view name) {
  RemoveBundleReleaseMapByRelPath(GetBundleName(name));
}

void ResMgr::RemoveBundleSelfReleaseMapByName(std::string_view name) {
  RemoveBundleSelfReleaseMapByRelPath(GetBundleName(name));
}

void ResMgr::RealeaseBundleHandle(double currentTime) {
  tempList.clear();
  for (const auto& [name, expiry] : bundleReleaseMap)
    if (expiry < currentTime) tempList.push_back(name);
  // Names are collected first: unloading may change the schedules.
  for (const auto& name : tempList) UnloadBundle(name);
  for (const auto& name : tempList) {
    bundleReleaseMap.erase(name);
    bundleSelfReleaseMap.erase(name);
  }
  tempList.clear();

  for (const auto& [name, expiry] : bundleSelfReleaseMap)
    if (expiry < currentTime) tempList.push_back(name);
  for (const auto& name : tempList) {
    UnloadBundleSelf(name);
    bundleSelfReleaseMap.erase(name);
  }
  tempList.clear();
}

}  // namespace zt::resources
