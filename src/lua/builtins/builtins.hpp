#pragma once
// The native libraries every game Lua state gets: "pb" (protocol buffers over libprotobuf),
// "sqlite" (SQLite 3) and "CJson" (lua-cjson).
#include <lua.hpp>

extern "C" {
int luaopen_pb(lua_State* L);
int luaopen_lsqlite3(lua_State* L);
int luaopen_cjson(lua_State* L);
}

namespace zt::lua {

// Puts the openers into package.preload as "pb", "sqlite" and "CJson", so scripts get them
// through require. Works before or after the package library is opened.
void RegisterBuiltins(lua_State* L);

}  // namespace zt::lua
