/*
 * Installs the native built-in libraries into a given Lua state.
 */
#include "lua/custom_lua_extension.hpp"

#include "lua/builtins/builtins.hpp"

namespace zt::lua {

void CustomLuaExtension::RegisterAll(lua_State* luaEnv) {
  RegisterBuiltins(luaEnv);
}

}  // namespace zt::lua
