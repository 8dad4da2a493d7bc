#pragma once
// Upward calls of the UI layer. The boot layer installs its own when the game starts; tests
// install fakes.
#include <functional>

#include "platform/text/date_time.hpp"

namespace zt::ui {

struct UiHooks {
  // The boot component's StopGameService: every game service stops. Default: nothing.
  std::function<void()> stopGameService;
  // The local date and time, as the logger reads it. Default: the device clock.
  std::function<platform::DateTime()> localNow;
};

UiHooks& Hooks();
void RestoreDefaultHooks();

}  // namespace zt::ui
