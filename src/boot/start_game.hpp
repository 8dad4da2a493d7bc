#pragma once
// The boot's entry point for the runner: installs what the layers below call upward, then creates
// the boot object with Main. From there the engine's frames run the start-up.
#include <filesystem>

#include "boot/main.hpp"
#include "boot/run_observer.hpp"
#include "platform/engine/engine.hpp"

namespace zt::boot {

// The Lua host's script source (the script bundles, through the resource manager, which finds the
// package through the path roots: `packageRoot` is no longer read), the bindings every new Lua
// environment gets, the version check's way into GotoGame and the utility library's imports.
// Run before the Lua environment is first used; a second call replaces the first.
// `observer` hears of the run.
void InstallHooks(const std::filesystem::path& packageRoot, RunObserver observer = {});

// InstallHooks, then the boot object "Main" with its Main component in `engine`'s scene.
platform::Handle<Main> StartGame(platform::Engine& engine, const std::filesystem::path& packageRoot,
                                 RunObserver observer = {});

}  // namespace zt::boot
