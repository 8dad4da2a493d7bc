#pragma once
// The upward hooks of the service layers below boot: their script bindings, module imports,
// events and the game socket.

namespace zt::boot {

// Bindings and hooks of the service layers; run with InstallHooks.
void InstallServiceHooks();

}  // namespace zt::boot
