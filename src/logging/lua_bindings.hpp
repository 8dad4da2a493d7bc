#pragma once
// Registers the framework logger for scripts: Zentharo.Log and Zentharo.LogLevel.
#include <lua.hpp>

namespace zt::logging {

// Also drops the LogErrorEvent subscribers of states that have closed since.
void RegisterLogBindings(lua_State* L);
// Drops every script subscriber of LogErrorEvent (the Lua environment is being disposed).
void DropScriptLogErrorSubscribers();

}  // namespace zt::logging
