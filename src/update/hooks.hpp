#pragma once
// Upward calls of the update subsystem. The boot layer installs its own when the game starts;
// tests install fakes.
#include <functional>

namespace zt::update {

struct UpdateHooks {
  // The boot component's GotoGame: enter the game. Default: nothing happens.
  std::function<void()> gotoGame;
};

UpdateHooks& Hooks();
void RestoreDefaultHooks();

}  // namespace zt::update
