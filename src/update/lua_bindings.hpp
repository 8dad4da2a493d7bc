#pragma once
// Registers the update subsystem for scripts: Zentharo.GateConfig, Zentharo.Version,
// Zentharo.UpdateType, Zentharo.LossTrack, Zentharo.LossReason, and the version-file members of
// Zentharo.GameVersion.
#include <lua.hpp>

namespace zt::update {

void RegisterUpdateBindings(lua_State* L);

}  // namespace zt::update
