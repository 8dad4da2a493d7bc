#pragma once
// The in-game debugger of the runner, and the headless GUI pass it draws in.
#include "platform/engine/game_object.hpp"

namespace zt::gameclient {

// An inactive object carrying the always-open debugger, for the boot component to show outside
// production or destroy.
platform::Handle<platform::GameObject> CreateDebugConsole();
// Gives the current engine a GUI recorder, held by a kept object so it goes with the scene; a
// recorder already in place is kept.
void InstallGuiRecorder();

}  // namespace zt::gameclient
