#pragma once
// Registers the version check for scripts on Zentharo.GameVersion: its static state (read and
// write; IncrementalHotUpdateDir and IsEnableIncrementalHotUpdate read only), CheckUpdate,
// ResetTrackState, IsWindows and VersionHost. Part of RegisterUpdateBindings, which also
// registers the version-file members of the class and the Version type its fields hold.
#include <lua.hpp>

namespace zt::update {

void RegisterGameVersionBindings(lua_State* L);

}  // namespace zt::update
