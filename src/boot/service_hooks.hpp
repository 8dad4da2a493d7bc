#pragma once
// The upward hooks of the service layers below boot: their script bindings, module imports,
// events, the game socket, the release clock of the timed bundle release and the crash-reporter
// set-up's readers.

namespace zt::boot {

// Bindings and hooks of the service layers; run with InstallHooks.
void InstallServiceHooks();

}  // namespace zt::boot
