#pragma once
// The error boundary of the built-in libraries. Debian's Lua is a C build, so lua_error is a
// longjmp: it must never jump over a live C++ object. Every lua_CFunction that uses C++ objects
// runs its body through Protect, which turns exceptions into Lua results after the body's
// locals are gone.
#include <lua.hpp>

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt::lua::builtins {

// A failure the script is told about as return values (nil or false, then the text).
class SoftError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a soft failure returns before its text.
enum class SoftResult { Nil, False };

namespace detail {
inline constexpr std::size_t kMaxMessage = 2048;

inline void CopyMessage(char (&out)[kMaxMessage], const char* text) {
  std::size_t n = std::strlen(text);
  if (n >= kMaxMessage) n = kMaxMessage - 1;
  std::memcpy(out, text, n);
  out[n] = '\0';
}
}  // namespace detail

// Runs body (which returns its result count). SoftError -> (nil|false, text); any other
// exception is raised as a Lua error.
template <class Body>
int Protect(lua_State* L, Body&& body, SoftResult soft_result = SoftResult::Nil) {
  char message[detail::kMaxMessage];
  bool soft = false;
  try {
    return body();
  } catch (const SoftError& e) {
    detail::CopyMessage(message, e.what());
    soft = true;
  } catch (const std::exception& e) {
    detail::CopyMessage(message, e.what());
  } catch (...) {
    detail::CopyMessage(message, "unknown C++ exception");
  }
  if (soft) {
    if (soft_result == SoftResult::Nil) {
      lua_pushnil(L);
    } else {
      lua_pushboolean(L, 0);
    }
    lua_pushstring(L, message);
    return 2;
  }
  lua_pushstring(L, message);
  return lua_error(L);
}

// Argument checks that throw instead of jumping, for use inside Protect.
inline std::runtime_error ArgumentError(lua_State* L, int arg, const char* function, const char* expected) {
  return std::runtime_error(std::string("bad argument #") + std::to_string(arg) + " to '" + function + "' (" +
                            expected + " expected, got " + luaL_typename(L, arg) + ")");
}

inline std::string_view CheckString(lua_State* L, int arg, const char* function) {
  if (lua_type(L, arg) != LUA_TSTRING) throw ArgumentError(L, arg, function, "string");
  std::size_t size = 0;
  const char* data = lua_tolstring(L, arg, &size);
  return {data, size};
}

inline void CheckTable(lua_State* L, int arg, const char* function) {
  if (lua_type(L, arg) != LUA_TTABLE) throw ArgumentError(L, arg, function, "table");
}

// Grows the Lua stack or throws (luaL_checkstack would jump).
inline void EnsureStack(lua_State* L, int slots) {
  if (!lua_checkstack(L, slots)) throw std::runtime_error("Lua stack overflow");
}

}  // namespace zt::lua::builtins
