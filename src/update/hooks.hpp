#pragma once
// Upward calls of the update subsystem. The boot layer installs its own when the game starts;
// tests install fakes.
#include <functional>

namespace zt::platform {
class Component;
}

namespace zt::update {

struct UpdateHooks {
  // The boot component's GotoGame: enter the game. Default: nothing happens.
  std::function<void()> gotoGame;
  // The boot component (Main.Instance), host of the check's and the update flows' routines; null
  // while there is none. Default: none.
  std::function<platform::Component*()> bootComponent;
  // The UI layer's FUIUtils.QuitGame, pressed on the loading view's dialogs. Default: the engine
  // quits with status 0.
  std::function<void()> quitGame;
};

UpdateHooks& Hooks();
void RestoreDefaultHooks();

}  // namespace zt::update
