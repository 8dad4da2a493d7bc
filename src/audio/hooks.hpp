#pragma once
// Upward calls of the audio subsystem. The boot layer installs its own when the game starts; tests
// install fakes.
#include <functional>

namespace zt::platform {
class Component;
}

namespace zt::audio {

struct AudioHooks {
  // The game bootstrap component (LuaGame.Instance), host of the manager's loads and waits; null
  // while there is none. Default: none, so nothing that needs a routine starts.
  std::function<platform::Component*()> routineHost;
};

AudioHooks& Hooks();
void RestoreDefaultHooks();

}  // namespace zt::audio
