#pragma once
// The boot's entry point for the runner: installs what the layers below call upward, then creates
// the boot object with Main. From there the engine's frames run the start-up.
#include <filesystem>

#include "boot/main.hpp"
#include "boot/run_observer.hpp"
#include "platform/engine/engine.hpp"

namespace zt::boot {

// Every layer's upward hooks, through the installers of boot/hook_installers.hpp (`packageRoot`
// is no longer read: the resource manager finds the package through the path roots). Run before
// the Lua environment is first used; a second call replaces the first. `observer` hears of the run.
void InstallHooks(const std::filesystem::path& packageRoot, RunObserver observer = {});

// InstallHooks, then the boot object "Main" with its Main component in `engine`'s scene.
platform::Handle<Main> StartGame(platform::Engine& engine, const std::filesystem::path& packageRoot,
                                 RunObserver observer = {});

}  // namespace zt::boot
