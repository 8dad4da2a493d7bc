#pragma once
// The timed bundle release: a schedule maps a bundle name to its expiry on the release clock.
// The resource manager keeps two (full release and file-only release) and acts on them through
// the two callbacks here, so the schedule knows nothing of how a bundle is unloaded.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zt::resources {

using ReleaseSchedule = std::map<std::string, double>;

// `name` expires at `expiry`; an earlier entry of the name is replaced.
void ScheduleRelease(ReleaseSchedule& schedule, std::string_view name, double expiry);

struct ReleaseActions {
  std::function<void(const std::string& name)> unload;          // full release
  std::function<void(const std::string& name)> unloadFileOnly;  // the bundle's file alone
};

// Acts on every entry whose expiry is strictly below `now`: full releases first (they leave both
// schedules), then file-only releases. Names are collected into `expired` before acting, since
// the actions may change the schedules; `expired` is empty again afterwards.
void RunExpiredReleases(ReleaseSchedule& full, ReleaseSchedule& fileOnly, std::vector<std::string>& expired,
                        double now, const ReleaseActions& actions);

}  // namespace zt::resources
