/*
 * Start function that logs one line and leaves the engine untouched.
 */
#include "startup.hpp"

#include "platform/core/log_console.hpp"

namespace zt::gameclient {

void DefaultStartup(platform::Engine&, const RunnerOptions&) {
  platform::Console().Log("engine started");
}

}  // namespace zt::gameclient
