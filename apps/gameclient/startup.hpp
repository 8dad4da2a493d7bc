#pragma once
// The one start function the runner calls once the engine exists. A higher layer (the boot
// component) provides its own; the default only announces that the engine is up.
#include <functional>

#include "options.hpp"
#include "platform/engine/engine.hpp"

namespace zt::gameclient {

using Startup = std::function<void(platform::Engine& engine, const RunnerOptions& options)>;

void DefaultStartup(platform::Engine& engine, const RunnerOptions& options);

}  // namespace zt::gameclient
