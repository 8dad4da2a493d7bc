#pragma once
// The engine facts scripts use, under the namespace "Engine": Engine.Application, Engine.Time,
// Engine.Screen, and the scene types Engine.Object, Engine.GameObject, Engine.Component and Engine.Routine
// (bound components of other layers name Engine.Component as their base). Also routes Lua's print to the
// engine console, as the engine's Lua host does.
#include <lua.hpp>

namespace zt::lua {

void RegisterEngineBindings(lua_State* L);
// Engine.Routine (a routine a bound function made, not started yet) and the Engine.Component
// members StartCoroutine(r), StopCoroutine(r), StopAllCoroutines(); part of the above.
void RegisterRoutineBindings(lua_State* L);

}  // namespace zt::lua
