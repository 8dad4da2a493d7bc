#pragma once
// Registers the version check for scripts on Zentharo.GameVersion: its static state (read and
// write; IncrementalHotUpdateDir and IsEnableIncrementalHotUpdate read only), CheckUpdate,
// ResetTrackState, IsWindows and VersionHost. The version-file members of the same class are
// registered with the rest of the update subsystem.
#include <lua.hpp>

namespace zt::update {

void RegisterGameVersionBindings(lua_State* L);

}  // namespace zt::update
