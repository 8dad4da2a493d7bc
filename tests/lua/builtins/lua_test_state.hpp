#pragma once
// A bare Lua state with the standard libraries and the built-ins in package.preload.
#include <lua.hpp>

#include <string>

#include "lua/builtins/builtins.hpp"

namespace zt::testing {

class LuaTestState {
 public:
  LuaTestState() : L_(luaL_newstate()) {
    luaL_openlibs(L_);
    zt::lua::RegisterBuiltins(L_);
  }
  ~LuaTestState() {
    if (L_ != nullptr) lua_close(L_);
  }
  LuaTestState(const LuaTestState&) = delete;
  LuaTestState& operator=(const LuaTestState&) = delete;

  lua_State* get() const { return L_; }

  // Runs a chunk; returns "" when it ran through, else the error text.
  std::string Run(const std::string& code) const {
    if (luaL_loadbuffer(L_, code.data(), code.size(), "test") != LUA_OK || lua_pcall(L_, 0, 0, 0) != LUA_OK) {
      std::string error = lua_tostring(L_, -1) != nullptr ? lua_tostring(L_, -1) : "(non-text error)";
      lua_pop(L_, 1);
      return error;
    }
    return "";
  }

  void SetBytes(const char* global, const std::string& bytes) const {
    lua_pushlstring(L_, bytes.data(), bytes.size());
    lua_setglobal(L_, global);
  }

  // The global's bytes; "<type>" when it is not a string.
  std::string GetBytes(const char* global) const {
    std::string out;
    if (lua_getglobal(L_, global) == LUA_TSTRING) {
      std::size_t size = 0;
      const char* data = lua_tolstring(L_, -1, &size);
      out.assign(data, size);
    } else {
      out = std::string("<") + luaL_typename(L_, -1) + ">";
    }
    lua_pop(L_, 1);
    return out;
  }

  void Close() {
    lua_close(L_);
    L_ = nullptr;
  }

 private:
  lua_State* L_;
};

}  // namespace zt::testing
