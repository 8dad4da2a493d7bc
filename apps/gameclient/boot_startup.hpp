#pragma once
// The runner's real start: the boot component on the package.
#include "boot/run_observer.hpp"
#include "startup.hpp"

namespace zt::gameclient {

void BootStartup(platform::Engine& engine, const RunnerOptions& options, boot::RunObserver observer = {});

}  // namespace zt::gameclient
