#pragma once
// The upward hooks of the service layers below boot: their script bindings, module imports,
// events, the game socket and the release clock of the timed bundle release.

namespace zt::boot {

// Bindings and hooks of the service layers; run with InstallHooks.
void InstallServiceHooks();

}  // namespace zt::boot
