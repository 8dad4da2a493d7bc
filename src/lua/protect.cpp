#include "lua/protect.hpp"

#include <string>
#include <string_view>

#include "lua/errors.hpp"

namespace zt::lua::detail {

namespace {

int PushTextBody(lua_State* L) {
  lua_pushstring(L, static_cast<const char*>(lua_touserdata(L, 1)));
  return 1;
}

// Pushes `text` without risking a Lua error: the push runs in its own protected call, so even
// a failed allocation only leaves Lua's memory-error message in its place.
void PushErrorText(lua_State* L, const char* text) noexcept {
  lua_settop(L, 0);  // the arguments are no longer needed; this frame keeps its slots
  lua_pushcfunction(L, &PushTextBody);
  lua_pushlightuserdata(L, const_cast<char*>(text));
  lua_pcall(L, 1, 1, 0);
}

constexpr std::string_view kTracebackMark = "\nstack traceback:";

}  // namespace

int Protect(lua_State* L, CFunctionBody body) noexcept {
  try {
    return body(L);
  } catch (const LuaError& e) {
    // Lua code above us sees the message; the inner traceback stays with the C++ side.
    PushErrorText(L, e.Message().c_str());
  } catch (const std::exception& e) {
    PushErrorText(L, e.what());
  } catch (...) {
    PushErrorText(L, "unknown C++ exception");
  }
  return -1;
}

int MessageHandler(lua_State* L) {
  const char* message = lua_tostring(L, 1);
  if (message == nullptr) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
      message = lua_tostring(L, -1);
    } else {
      message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
  }
  luaL_traceback(L, L, message, 1);
  return 1;
}

void PCall(lua_State* L, int nargs, int nresults, int handler) {
  const int status = lua_pcall(L, nargs, nresults, handler);
  if (status == LUA_OK) return;
  std::size_t size = 0;
  const char* raw = lua_tolstring(L, -1, &size);
  std::string text = raw != nullptr ? std::string(raw, size) : std::string("(error object is not a string)");
  lua_pop(L, 1);
  const auto mark = text.find(kTracebackMark);
  if (mark == std::string::npos) throw LuaError(std::move(text), {});
  throw LuaError(text.substr(0, mark), text.substr(mark + 1));
}

void EnsureStack(lua_State* L, int n) {
  if (!lua_checkstack(L, n)) throw LuaError("Lua stack overflow", {});
}

}  // namespace zt::lua::detail
