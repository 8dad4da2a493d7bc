#pragma once
// Upward calls of the update subsystem. The boot layer installs its own when the game starts;
// tests install fakes.
#include <cstdint>
#include <functional>

namespace zt::platform {
class Component;
}

namespace zt::update {

// What a hot update downloaded: its files, their listed bytes and the time from the first request
// until every file was in place (real time, seconds).
struct DownloadTotals {
  std::int32_t files = 0;
  std::int64_t bytes = 0;
  double seconds = 0;
};

struct UpdateHooks {
  // The boot component's GotoGame: enter the game. Default: nothing happens.
  std::function<void()> gotoGame;
  // The boot component (Main.Instance), host of the check's and the update flows' routines; null
  // while there is none. Default: none.
  std::function<platform::Component*()> bootComponent;
  // The UI layer's FUIUtils.QuitGame, pressed on the loading view's dialogs. Default: the engine
  // quits with status 0.
  std::function<void()> quitGame;
  // Told once a hot update's downloads are all in place, before its version is saved; the runner
  // reports it. Default: nothing.
  std::function<void(const DownloadTotals&)> downloadsInstalled;
};

UpdateHooks& Hooks();
void RestoreDefaultHooks();

// The update flows' end: Main.Instance.FinishHotUpdate, installed, restart shortly. The boot
// installs it; without it a flow that finishes raises.
struct HotUpdateFlowHooks {
  std::function<void()> finishHotUpdate;
};
HotUpdateFlowHooks& FlowHooks();

}  // namespace zt::update
