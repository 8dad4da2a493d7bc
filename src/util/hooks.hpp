#pragma once
// Upward calls of the utility library. Layers above install their own at start; tests install fakes.
#include <lua.hpp>

#include <functional>
#include <string>

#include "lua/ref.hpp"

namespace zt::util {

struct UtilHooks {
  // The Lua module holder's Import: the value of the module `luaPath`. Default: the result of
  // the state's own `require(luaPath)`.
  std::function<lua::Ref(lua_State* L, const std::string& luaPath)> importModule;
};

UtilHooks& Hooks();
void RestoreDefaultHooks();

// The default importModule.
lua::Ref RequireModule(lua_State* L, const std::string& luaPath);

}  // namespace zt::util
