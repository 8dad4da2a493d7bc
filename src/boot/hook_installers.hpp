#pragma once
// Every upward call of the layers below boot is answered here: one installer per layer, each
// filling that layer's hooks.hpp. InstallHooks runs them all when the game starts; tests that
// need one layer's real answers run its installer alone.
#include "boot/run_observer.hpp"

namespace zt::boot {

// The Lua host's script source (the script bundles through the resource manager, so a hot
// update's documents override the package) and the bindings every new Lua environment gets, in
// registration order. Replaces the list a previous call installed.
void InstallLuaHooks();
// The logger's stage and the crash-reporter set-up's readers (version files, player context).
void InstallLoggingHooks();
// Module imports, the device facts' SDK stage, script events and the game socket's closing.
void InstallUtilHooks();
// Module imports of the network layer.
void InstallNetHooks();
// The timed release's clock, the local version, the hot-update reset, the funnel event and the
// document version list's entries.
void InstallResourcesHooks();
// The gate facts the SDK reports with.
void InstallSdkHooks();
// The boot component, GotoGame, the quit button, the hot update's end and what `observer` hears.
void InstallUpdateHooks(RunObserver observer = {});
// The boot component's game-service stop and the logger's local clock for the UI utilities, the
// stage camera's screenshot component and the utility library's screenshot through it.
void InstallUiHooks();
// The audio manager's routine host: the game bootstrap component.
void InstallAudioHooks();
// The shared component builders object templates are instantiated with, every folder's that
// defines components. Replaces what a previous call installed.
void InstallComponentBuilders();

}  // namespace zt::boot
