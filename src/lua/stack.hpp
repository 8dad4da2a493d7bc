#pragma once
// Stack traits: how a C++ type is pushed onto and read from the Lua stack.
//   Stack<T>::Push(L, value)   pushes one value
//   Stack<T>::Get(L, index)    reads one value, throws TypeMismatch when it does not fit
// Reading is strict: a number parameter takes a Lua number, a text parameter a Lua string, a
// bool parameter a Lua boolean; integers are range-checked. Reading never runs metamethods and
// never converts a value in place, so it is safe inside lua_next loops and inside C++ frames.
#include <lua.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "lua/errors.hpp"
#include "lua/ref.hpp"

namespace zt::lua {

namespace detail {

// Type name for messages: the __name of a kit object's class, else Lua's type name;
// "no value" past the top.
std::string TypeNameAt(lua_State* L, int index);
[[noreturn]] void ThrowExpected(lua_State* L, int index, std::string_view expected);
[[noreturn]] void ThrowOutOfRange(long long value, long long low, unsigned long long high);
[[noreturn]] void ThrowTooLargeForLua(unsigned long long value);

template <class T>
inline constexpr bool kIsCharLike =
    std::is_same_v<T, char> || std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
    std::is_same_v<T, char32_t> || std::is_same_v<T, wchar_t>;

}  // namespace detail

// True when Stack<T> is defined (the kit knows how to convert T).
template <class T>
concept HasStack = requires(lua_State* L, int i) {
  Stack<T>::Get(L, i);
}
|| requires(lua_State* L, const T& v) {
  Stack<T>::Push(L, v);
};

template <class T>
requires std::integral<T> &&(!std::same_as<T, bool>)&&(!detail::kIsCharLike<T>)struct Stack<T> {
  static void Push(lua_State* L, T value) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(lua_Integer)) {
      if (value > static_cast<T>(std::numeric_limits<lua_Integer>::max())) detail::ThrowTooLargeForLua(value);
    }
    lua_pushinteger(L, static_cast<lua_Integer>(value));
  }
  static T Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TNUMBER) detail::ThrowExpected(L, index, "integer");
    int exact = 0;
    const lua_Integer value = lua_tointegerx(L, index, &exact);
    if (!exact) throw TypeMismatch("number has no integer representation");
    if (!std::in_range<T>(value)) {
      detail::ThrowOutOfRange(value, static_cast<long long>(std::numeric_limits<T>::min()),
                              static_cast<unsigned long long>(std::numeric_limits<T>::max()));
    }
    return static_cast<T>(value);
  }
};

template <std::floating_point T>
struct Stack<T> {
  static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
  static T Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TNUMBER) detail::ThrowExpected(L, index, "number");
    return static_cast<T>(lua_tonumber(L, index));
  }
};

// Enums travel as their integer value, range-checked against the underlying type.
template <class T>
requires std::is_enum_v<T>
struct Stack<T> {
  using Underlying = std::underlying_type_t<T>;
  static void Push(lua_State* L, T value) { Stack<Underlying>::Push(L, static_cast<Underlying>(value)); }
  static T Get(lua_State* L, int index) { return static_cast<T>(Stack<Underlying>::Get(L, index)); }
};

template <>
struct Stack<bool> {
  static void Push(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }
  static bool Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TBOOLEAN) detail::ThrowExpected(L, index, "boolean");
    return lua_toboolean(L, index) != 0;
  }
};

// nil: std::nullopt and std::monostate push nil; reading them accepts only nil (or no value).
namespace detail {
template <class Nil>
struct NilStack {
  static void Push(lua_State* L, Nil) { lua_pushnil(L); }
  static Nil Get(lua_State* L, int index) {
    if (!lua_isnoneornil(L, index)) ThrowExpected(L, index, "nil");
    if constexpr (std::is_same_v<Nil, std::nullopt_t>) {
      return std::nullopt;
    } else {
      return Nil{};
    }
  }
};
}  // namespace detail

template <>
struct Stack<std::nullopt_t> : detail::NilStack<std::nullopt_t> {};
template <>
struct Stack<std::monostate> : detail::NilStack<std::monostate> {};

template <>
struct Stack<std::string> {
  static void Push(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
  static std::string Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) detail::ThrowExpected(L, index, "string");
    std::size_t size = 0;
    const char* data = lua_tolstring(L, index, &size);
    return std::string(data, size);
  }
};

// A view into the Lua string: valid while that value stays on the stack (bound-function
// arguments do), so it cannot be a result of Function::Call.
template <>
struct Stack<std::string_view> {
  static void Push(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
  static std::string_view Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) detail::ThrowExpected(L, index, "string");
    std::size_t size = 0;
    const char* data = lua_tolstring(L, index, &size);
    return std::string_view(data, size);
  }
};

template <>
struct Stack<const char*> {
  static void Push(lua_State* L, const char* value) {
    if (value == nullptr) {
      lua_pushnil(L);
    } else {
      lua_pushstring(L, value);
    }
  }
  static const char* Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) detail::ThrowExpected(L, index, "string");
    return lua_tostring(L, index);
  }
};

template <>
struct Stack<char*> {
  static void Push(lua_State* L, const char* value) { Stack<const char*>::Push(L, value); }
};

// Byte strings: std::vector<std::uint8_t> is always a Lua string of raw bytes, never a list.
template <>
struct Stack<std::vector<std::uint8_t>> {
  static void Push(lua_State* L, const std::vector<std::uint8_t>& bytes) {
    lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  static std::vector<std::uint8_t> Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) detail::ThrowExpected(L, index, "string");
    std::size_t size = 0;
    const auto* data = reinterpret_cast<const std::uint8_t*>(lua_tolstring(L, index, &size));
    return std::vector<std::uint8_t>(data, data + size);
  }
};

template <class T>
struct Stack<std::optional<T>> {
  static void Push(lua_State* L, const std::optional<T>& value) {
    if (value) {
      Stack<T>::Push(L, *value);
    } else {
      lua_pushnil(L);
    }
  }
  static std::optional<T> Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return std::nullopt;
    return Stack<T>::Get(L, index);
  }
};

// Any Lua value.
template <>
struct Stack<Ref> {
  static void Push(lua_State* L, const Ref& ref) { ref.Push(L); }
  static Ref Get(lua_State* L, int index) { return Ref(L, index); }
};

template <>
struct Stack<Table> {
  static void Push(lua_State* L, const Table& table) { table.Push(L); }
  static Table Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) detail::ThrowExpected(L, index, "table");
    return Table(Ref(L, index));
  }
};

template <>
struct Stack<Function> {
  static void Push(lua_State* L, const Function& fn) { fn.Push(L); }
  static Function Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TFUNCTION) detail::ThrowExpected(L, index, "function");
    return Function(Ref(L, index));
  }
};

// A raw C function, pushed as is (it must keep the error boundary itself; see Boundary).
template <>
struct Stack<lua_CFunction> {
  static void Push(lua_State* L, lua_CFunction fn) { lua_pushcfunction(L, fn); }
};

}  // namespace zt::lua
