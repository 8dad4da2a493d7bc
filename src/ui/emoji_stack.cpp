/*
 * Copies an emoji's URL and size into a new Lua table and back, with no link left between the two
 * sides.
 */
#include "ui/emoji_stack.hpp"

#include <string>

#include "lua/protect.hpp"
#include "lua/value_types.hpp"

namespace zt::lua {

void Stack<platform::Emoji>::Push(lua_State* L, const platform::Emoji& emoji) {
  detail::EnsureStack(L, 3);
  lua_createtable(L, 0, 3);
  lua_pushlstring(L, emoji.url.data(), emoji.url.size());
  lua_setfield(L, -2, "url");
  lua_pushnumber(L, emoji.width);
  lua_setfield(L, -2, "width");
  lua_pushnumber(L, emoji.height);
  lua_setfield(L, -2, "height");
}

platform::Emoji Stack<platform::Emoji>::Get(lua_State* L, int index) {
  if (!lua_istable(L, index)) detail::ThrowExpected(L, index, "Emoji");
  // A relative index such as -1 would point at the key once that is pushed, so it is made absolute
  // first.
  index = lua_absindex(L, index);
  detail::EnsureStack(L, 2);
  lua_pushliteral(L, "url");
  const int type = lua_rawget(L, index);
  // Tested before lua_tolstring, which would accept a number and convert it.
  if (type != LUA_TSTRING) {
    lua_pop(L, 1);
    throw TypeMismatch(std::string("field 'url' must be a string, got ") + lua_typename(L, type));
  }
  platform::Emoji emoji;
  std::size_t size = 0;
  const char* url = lua_tolstring(L, -1, &size);
  // Copied before the pop, since Lua may free the string once it leaves the stack.
  emoji.url.assign(url, size);
  lua_pop(L, 1);
  emoji.width = detail::NumberField(L, index, "width", true);
  emoji.height = detail::NumberField(L, index, "height", true);
  return emoji;
}

}  // namespace zt::lua
