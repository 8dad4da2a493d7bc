#pragma once
// The runner's real start: the boot component on the package.
#include "startup.hpp"

namespace zt::gameclient {

void BootStartup(platform::Engine& engine, const RunnerOptions& options);

}  // namespace zt::gameclient
