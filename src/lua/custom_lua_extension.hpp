#pragma once
// Registers the native built-in libraries of every game Lua environment.
#include <lua.hpp>

namespace zt::lua {

class CustomLuaExtension {
 public:
  // "pb", "sqlite" and "CJson", in this order, as built-ins that scripts reach with require.
  static void RegisterAll(lua_State* luaEnv);
};

}  // namespace zt::lua
