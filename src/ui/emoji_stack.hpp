#pragma once
// An emoji description crosses Lua by copy as a plain table {url = "ui://...", width = 32,
// height = 32}; reading takes the three fields (raw, no metamethods) and refuses anything else.
#include <lua.hpp>

#include "lua/stack.hpp"
#include "platform/ui/emoji_table.hpp"

namespace zt::lua {

template <>
struct Stack<platform::Emoji> {
  static void Push(lua_State* L, const platform::Emoji& emoji);
  static platform::Emoji Get(lua_State* L, int index);
};

}  // namespace zt::lua
