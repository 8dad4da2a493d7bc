#pragma once
// The engine facts scripts use, under the namespace "Engine": Engine.Application, Engine.Time,
// Engine.Screen, and the scene types Engine.Object, Engine.GameObject and Engine.Component (bound
// components of other layers name Engine.Component as their base). Also routes Lua's print to the
// engine console, as the engine's Lua host does.
#include <lua.hpp>

namespace zt::lua {

void RegisterEngineBindings(lua_State* L);

}  // namespace zt::lua
