#pragma once
// Registers the update subsystem for scripts: Zentharo.GateConfig, Zentharo.Version,
// Zentharo.UpdateType, Zentharo.LossTrack, Zentharo.LossReason, and Zentharo.GameVersion (the
// version check and its version-file members).
#include <lua.hpp>

namespace zt::update {

void RegisterUpdateBindings(lua_State* L);

}  // namespace zt::update
