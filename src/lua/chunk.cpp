/*
 * Compiles Lua source text into a Function that holds a reference to it, and reports a failed
 * compile as LuaError.
 */
#include "lua/chunk.hpp"

#include "lua/errors.hpp"
#include "lua/protect.hpp"

namespace zt::lua {

Function Load(lua_State* L, std::string_view code, const std::string& chunk_name) {
  detail::EnsureStack(L, 1);
  if (luaL_loadbufferx(L, code.data(), code.size(), chunk_name.c_str(), "t") != LUA_OK) {
    // Copied before the pop, after which Lua may free the string.
    std::string message = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "cannot load chunk";
    lua_pop(L, 1);
    throw LuaError(std::move(message), {});
  }
  return Function(Ref::Pop(L));
}

}  // namespace zt::lua
