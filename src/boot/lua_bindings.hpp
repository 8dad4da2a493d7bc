#pragma once
// Registers the boot layer for scripts: Zentharo.Main, Zentharo.LuaGame, Zentharo.LuaBehaviour,
// Zentharo.XLuaEvent and Zentharo.XluaEventType. Needs Engine.Component (lua/engine_bindings).
#include <lua.hpp>

namespace zt::boot {

void RegisterBootBindings(lua_State* L);

}  // namespace zt::boot
