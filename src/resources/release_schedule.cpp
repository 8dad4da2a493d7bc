/*
 * Finds expired bundle names and hands them to the caller's callbacks, which do the unloading.
 */
#include "resources/release_schedule.hpp"

namespace zt::resources {
namespace {

void CollectExpired(const ReleaseSchedule& schedule, double now, std::vector<std::string>& expired) {
  expired.clear();
  for (const auto& [name, expiry] : schedule)
    if (expiry < now) expired.push_back(name);
}

}  // namespace

void ScheduleRelease(ReleaseSchedule& schedule, std::string_view name, double expiry) {
  schedule.insert_or_assign(std::string(name), expiry);
}

void RunExpiredReleases(ReleaseSchedule& full, ReleaseSchedule& fileOnly, std::vector<std::string>& expired,
                        double now, const ReleaseActions& actions) {
  CollectExpired(full, now, expired);
  for (const auto& name : expired) actions.unload(name);
  // Erasing after the unloads also drops an entry that an action has just added again for the same
  // name.
  for (const auto& name : expired) {
    full.erase(name);
    fileOnly.erase(name);
  }

  // Collected only now, so a bundle just released in full gets no file-only release as well.
  CollectExpired(fileOnly, now, expired);
  for (const auto& name : expired) {
    actions.unloadFileOnly(name);
    fileOnly.erase(name);
  }
  expired.clear();
}

}  // namespace zt::resources
