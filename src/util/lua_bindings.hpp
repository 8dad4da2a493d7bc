#pragma once
// Registers the utility library for scripts: Zentharo.Util.
#include <lua.hpp>

namespace zt::util {

void RegisterUtilBindings(lua_State* L);
// Releases the script function kept in Util.Click (the Lua environment is being disposed).
void DropScriptReferences();

}  // namespace zt::util
