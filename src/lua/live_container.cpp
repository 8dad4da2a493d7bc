#include "lua/live_container.hpp"

#include <string>

namespace zt::lua::detail {

std::string LiveName(lua_State* L, int index) {
  if (!lua_checkstack(L, 1)) return "container";
  lua_getiuservalue(L, index, 2);
  std::string name = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "container";
  lua_pop(L, 1);
  return name;
}

std::string KeyText(lua_State* L, int index) {
  constexpr std::size_t kShown = 60;  // keys may be long texts; the start names them well enough
  switch (lua_type(L, index)) {
    case LUA_TSTRING: {
      std::size_t size = 0;
      const char* text = lua_tolstring(L, index, &size);
      std::string shown(text, size < kShown ? size : kShown);
      return "[\"" + shown + (size > kShown ? "...\"]" : "\"]");
    }
    case LUA_TNUMBER:
      if (lua_isinteger(L, index)) return "[" + std::to_string(lua_tointeger(L, index)) + "]";
      return "[" + std::to_string(lua_tonumber(L, index)) + "]";
    case LUA_TBOOLEAN:
      return lua_toboolean(L, index) ? "[true]" : "[false]";
    default:
      return "[" + TypeNameAt(L, index) + "]";
  }
}

void ThrowAtKey(lua_State* L, int self, int key, const std::string& what) {
  throw TypeMismatch(LiveName(L, self) + KeyText(L, key) + ": " + what);
}

void ThrowReadOnly(lua_State* L, int self) {
  throw TypeMismatch(LiveName(L, self) + " is read-only");
}

void PushLiveMetatable(lua_State* L, const LiveMethods& methods) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, methods.key) == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_createtable(L, 0, 9);
  const auto set = [L](const char* field, lua_CFunction fn) {
    lua_pushcfunction(L, fn);
    lua_setfield(L, -2, field);
  };
  set("__index", methods.index);
  set("__newindex", methods.newindex);
  set("__len", methods.len);
  set("__pairs", methods.pairs);
  set("__eq", methods.eq);
  set("__tostring", methods.tostring);
  set("__gc", methods.gc);
  lua_pushstring(L, (std::string("live ") + methods.kind).c_str());
  lua_setfield(L, -2, "__name");
  lua_pushboolean(L, 0);  // getmetatable(view) gives false: scripts cannot swap the methods
  lua_setfield(L, -2, "__metatable");
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, methods.key);
}

void PushLiveIterator(lua_State* L, bool with_keys, lua_CFunction step) {
  if (!with_keys) lua_pushnil(L);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, step, 2);
}

}  // namespace zt::lua::detail
