/*
 * Builds the texts of the TypeMismatch errors thrown when a C++ value and a Lua value do not fit
 * each other.
 */
#include "lua/stack.hpp"

#include <string>

namespace zt::lua::detail {

std::string TypeNameAt(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TNONE) return "no value";
  if (lua_checkstack(L, 1) && luaL_getmetafield(L, index, "__name") != LUA_TNIL) {
    // Testing the type first keeps lua_tostring from converting a numeric __name; anything but a
    // non-empty string falls back to Lua's type name.
    std::string name = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    if (!name.empty()) return name;
  }
  return luaL_typename(L, index);
}

void ThrowExpected(lua_State* L, int index, std::string_view expected) {
  throw TypeMismatch(std::string(expected) + " expected, got " + TypeNameAt(L, index));
}

// Reading 300 as std::uint8_t gives "integer 300 out of range (0..255)". The upper bound is
// unsigned so that 64-bit unsigned limits fit.
void ThrowOutOfRange(long long value, long long low, unsigned long long high) {
  throw TypeMismatch("integer " + std::to_string(value) + " out of range (" + std::to_string(low) + ".." +
                     std::to_string(high) + ")");
}

void ThrowTooLargeForLua(unsigned long long value) {
  throw TypeMismatch("integer " + std::to_string(value) + " is too large for a Lua integer");
}

}  // namespace zt::lua::detail

#include "lua/stack_containers.hpp"

namespace zt::lua::detail {

void ThrowInElement(const TypeMismatch& error, const std::string& where) {
  throw TypeMismatch(where + ": " + error.what());
}

}  // namespace zt::lua::detail
