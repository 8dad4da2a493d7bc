#pragma once
// The one start function the runner calls once the engine exists; the boot layer provides it
// (boot_startup.hpp).
#include <functional>

#include "options.hpp"
#include "platform/engine/engine.hpp"

namespace zt::gameclient {

using Startup = std::function<void(platform::Engine& engine, const RunnerOptions& options)>;

}  // namespace zt::gameclient
