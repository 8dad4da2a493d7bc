// The two timed release schedules. Expiry times are on the Lua-driven components' release clock;
// the clock is kept in double precision, so it does not stall in long sessions.
#include "resources/hooks.hpp"
#include "resources/release_schedule.hpp"
#include "resources/res_mgr.hpp"

namespace zt::resources {
namespace {

void Schedule(ReleaseSchedule& schedule, std::string_view relPath, std::int32_t delay) {
  ScheduleRelease(schedule, relPath, Hooks().releaseClock() + delay);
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
  RunExpiredReleases(bundleReleaseMap, bundleSelfReleaseMap, tempList, currentTime,
                     {[](const std::string& name) { UnloadBundle(name); },
                      [](const std::string& name) { UnloadBundleSelf(name); }});
}

}  // namespace zt::resources
