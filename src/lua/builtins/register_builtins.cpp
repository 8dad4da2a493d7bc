/*
 * Puts the three library openers into Lua's preload table, so each library is opened when a script
 * first requires it.
 */
#include "lua/builtins/builtins.hpp"

namespace zt::lua {

void RegisterBuiltins(lua_State* L) {
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  lua_pushcfunction(L, luaopen_pb);
  lua_setfield(L, -2, "pb");
  lua_pushcfunction(L, luaopen_lsqlite3);
  lua_setfield(L, -2, "sqlite");
  lua_pushcfunction(L, luaopen_cjson);
  lua_setfield(L, -2, "CJson");
  lua_pop(L, 1);
}

}  // namespace zt::lua
