#pragma once
// Registers the boot layer for scripts: Zentharo.Main, Zentharo.LuaGame, Zentharo.LuaBehaviour,
// Zentharo.XLuaEvent, Zentharo.XluaEventType and Zentharo.Debugger.Debugger. Needs Engine.Component
// (lua/engine_bindings).
#include <lua.hpp>

namespace zt::boot {

void RegisterBootBindings(lua_State* L);

}  // namespace zt::boot
