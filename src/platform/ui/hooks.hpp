#pragma once
// Upward calls of the UI toolkit. The boot layer installs its own when the game starts; tests
// install fakes.
#include <functional>

#include "platform/engine/game_object.hpp"

namespace zt::platform {

struct UiToolkitHooks {
  // Told the stage camera's object right after the stage made it. Default: nothing.
  std::function<void(GameObject& stageCamera)> stageCameraCreated;
};

UiToolkitHooks& UiHooks();
void RestoreDefaultUiHooks();

}  // namespace zt::platform
