/*
 * Starts the version check through a replaceable function and records the step first, so a
 * replacement is traced the same way as the default.
 */
#include "boot/version_check.hpp"

#include "boot/boot_trace.hpp"
#include "update/check/game_version.hpp"

namespace zt::boot {

std::function<void()>& CheckUpdateCall() {
  static std::function<void()> call = [] { update::GameVersion::CheckUpdate(); };
  return call;
}

void RestoreDefaultCheckUpdate() {
  CheckUpdateCall() = [] { update::GameVersion::CheckUpdate(); };
}

void CheckUpdate() {
  RecordStep("GameVersion.CheckUpdate");
  // With an emptied function the step is still recorded, but nothing starts.
  if (CheckUpdateCall()) CheckUpdateCall()();
}

}  // namespace zt::boot
