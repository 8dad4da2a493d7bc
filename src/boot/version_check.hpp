#pragma once
// The boot's start of the version check (GameVersion.CheckUpdate), recorded in the call trace
// (layer "boot") and replaceable: tests of the boot answer "no update" at once by entering the
// game, without a gate server.
#include <functional>

namespace zt::boot {

// The check to start. Default: GameVersion::CheckUpdate.
std::function<void()>& CheckUpdateCall();
void RestoreDefaultCheckUpdate();

void CheckUpdate();

}  // namespace zt::boot
