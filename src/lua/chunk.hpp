#pragma once
// Loading and running Lua text.
#include <lua.hpp>

#include <string>
#include <string_view>

#include "lua/ref.hpp"

namespace zt::lua {

// Compiles `code` (text only, never binary chunks) as a function named `chunk_name`; a syntax
// error throws LuaError.
Function Load(lua_State* L, std::string_view code, const std::string& chunk_name = "chunk");

// Compiles and runs `code`, returning its results as Function::Call does.
template <class R = void>
R Run(lua_State* L, std::string_view code, const std::string& chunk_name = "chunk") {
  return Load(L, code, chunk_name).template Call<R>();
}

}  // namespace zt::lua
