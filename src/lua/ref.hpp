#pragma once
// RAII references into a Lua state's registry. A reference keeps the value alive until it is
// released; it checks the state's alive token first, so after the state is closed it is inert
// (releasing does nothing, using it throws StateClosed) instead of dangling.
//
// Include "lua/kit.hpp" rather than this header: the typed members need the stack traits.
#include <lua.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "lua/protect.hpp"
#include "lua/state_life.hpp"

namespace zt::lua {

template <class T>
struct Stack;

class Ref {
 public:
  Ref() = default;
  // A new reference to the value at `index` of L's stack; the stack is left unchanged.
  Ref(lua_State* L, int index);
  // Takes the value on top of L's stack (popping it).
  static Ref Pop(lua_State* L);

  Ref(const Ref& other);
  Ref& operator=(const Ref& other);
  Ref(Ref&& other) noexcept;
  Ref& operator=(Ref&& other) noexcept;
  ~Ref();

  // Releases the value; the reference becomes empty.
  void Reset() noexcept;

  // Empty: never set, reset, or moved from. A reference to nil is not empty.
  bool Empty() const { return life_ == nullptr; }
  // The state this reference belongs to is still open.
  bool Alive() const { return life_ != nullptr && life_->Alive(); }
  // Empty, nil, or belonging to a closed state: there is nothing to use.
  bool IsNil() const { return !Alive() || ref_ == LUA_REFNIL; }
  explicit operator bool() const { return !IsNil(); }

  // Lua type of the value (LUA_TNIL when empty); throws StateClosed when the state is gone.
  int Type() const;
  // Pushes the value (nil when empty) onto L, which must be a thread of the owning state.
  void Push(lua_State* L) const {
    if (life_ != nullptr && L == life_->Main()) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    } else {
      PushChecked(L);
    }
  }
  // Pushes onto the owning state's main thread and returns it.
  lua_State* PushOwn() const;
  // The owning state's main thread, or nullptr when empty or closed.
  lua_State* State() const { return life_ != nullptr ? life_->Main() : nullptr; }

  // Same Lua value (raw equality, no metamethods). Empty and closed references equal nothing.
  bool RawEquals(const Ref& other) const;

  template <class T>
  T As() const;

 protected:
  // The main thread of the owning state; throws StateClosed when empty or closed.
  lua_State* CheckedState() const {
    lua_State* main = life_ != nullptr ? life_->Main() : nullptr;
    if (main == nullptr) ThrowUnusable();
    return main;
  }
  [[noreturn]] void ThrowUnusable() const;
  void PushChecked(lua_State* L) const;

  std::shared_ptr<StateLife> life_;
  int ref_ = LUA_NOREF;
};

// A reference known to hold a table.
class Table : public Ref {
 public:
  Table() = default;
  // Throws TypeMismatch unless the value is a table.
  explicit Table(Ref ref);
  Table(lua_State* L, int index) : Table(Ref(L, index)) {}
  static Table New(lua_State* L, int array_size = 0, int hash_size = 0);

  // t[key], honouring __index; errors raised by metamethods become LuaError.
  template <class V = Ref, class K>
  V Get(const K& key) const;
  // t[key] = value, honouring __newindex.
  template <class K, class V>
  void Set(const K& key, const V& value) const;
  // Raw access, no metamethods.
  template <class V = Ref, class K>
  V RawGet(const K& key) const;
  template <class K, class V>
  void RawSet(const K& key, const V& value) const;
  // Raw length (#t without __len).
  std::size_t Length() const;
  // Calls fn(key, value) for every raw entry, as two Refs (on a copy of the entry list).
  template <class F>
  void ForEach(F&& fn) const;
};

// A reference known to hold a function (or a callable with __call).
class Function : public Ref {
 public:
  Function() = default;
  // Throws TypeMismatch unless the value is a function.
  explicit Function(Ref ref);
  Function(lua_State* L, int index) : Function(Ref(L, index)) {}

  // Protected call: R is void for no result, a std::tuple for several, anything else for one.
  // A Lua error becomes LuaError with the traceback; a result of the wrong type TypeMismatch.
  template <class R = void, class... A>
  R Call(const A&... args) const;

  // Protected call keeping every result, however many there are (trailing nils included).
  template <class... A>
  std::vector<Ref> CallAll(const A&... args) const;

  // Protected call with arguments known only at run time, results discarded. References of
  // another (or a closed) state throw StateClosed before anything runs.
  void CallWith(const std::vector<Ref>& args) const;
};

namespace detail {

template <class R>
struct ResultCount : std::integral_constant<int, 1> {};
template <>
struct ResultCount<void> : std::integral_constant<int, 0> {};
template <class... T>
struct ResultCount<std::tuple<T...>> : std::integral_constant<int, sizeof...(T)> {};

template <class T>
using PushedType = std::remove_cvref_t<std::decay_t<T>>;

// Values that point into a Lua string: they dangle once the value leaves the stack, so they
// can only be read where the value stays (bound-function arguments).
template <class T>
inline constexpr bool kPointsIntoLua = std::is_same_v<T, std::string_view> || std::is_same_v<T, const char*>;
template <class T>
inline constexpr bool kPointsIntoLua<std::optional<T>> = kPointsIntoLua<T>;
template <class... T>
inline constexpr bool kPointsIntoLua<std::tuple<T...>> = (kPointsIntoLua<T> || ...);

template <class T>
void ExpectOwnedResult() {
  static_assert(!kPointsIntoLua<T>, "read texts as std::string: the Lua value is popped after the read");
}

template <class T>
void PushValue(lua_State* L, const T& value) {
  Stack<PushedType<T>>::Push(L, value);
}

// Pops `count` values when it goes out of scope (also on exceptions).
struct PopOnExit {
  lua_State* L;
  int count;
  ~PopOnExit() { lua_settop(L, -count - 1); }
};

template <class R>
R ReadResults(lua_State* L, int first) {
  ExpectOwnedResult<R>();
  if constexpr (ResultCount<R>::value == 1) {
    return Stack<R>::Get(L, first);
  } else {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return R{Stack<std::tuple_element_t<I, R>>::Get(L, first + static_cast<int>(I))...};
    }
    (std::make_index_sequence<std::tuple_size_v<R>>{});
  }
}

}  // namespace detail

template <class T>
T Ref::As() const {
  detail::ExpectOwnedResult<T>();
  lua_State* L = CheckedState();
  detail::StackRestore restore(L);
  PushOwn();
  return Stack<T>::Get(L, -1);
}

template <class R, class... A>
R Function::Call(const A&... args) const {
  // The per-frame hot path: no stack-top queries; everything is addressed from the top.
  lua_State* L = CheckedState();
  constexpr int nargs = static_cast<int>(sizeof...(A));
  constexpr int nresults = detail::ResultCount<R>::value;
  if (!lua_checkstack(L, nargs + 2)) detail::EnsureStack(L, nargs + 2);
  lua_pushcfunction(L, &detail::MessageHandler);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  detail::PopOnExit pop{L, 2};  // handler and function until the call, handler and results after
  ((detail::PushValue(L, args), ++pop.count), ...);
  pop.count = 1;  // the call consumes function and arguments, and PCall pops an error
  detail::PCall(L, nargs, nresults, -(nargs + 2));
  pop.count = 1 + nresults;
  if constexpr (!std::is_void_v<R>) return detail::ReadResults<R>(L, -nresults);
}

template <class... A>
std::vector<Ref> Function::CallAll(const A&... args) const {
  lua_State* L = CheckedState();
  detail::EnsureStack(L, static_cast<int>(sizeof...(A)) + 2);
  detail::StackRestore restore(L);
  const int handler = restore.Top() + 1;
  lua_pushcfunction(L, &detail::MessageHandler);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  (detail::PushValue(L, args), ...);
  detail::PCall(L, static_cast<int>(sizeof...(A)), LUA_MULTRET, handler);
  std::vector<Ref> results;
  const int top = lua_gettop(L);
  results.reserve(static_cast<std::size_t>(top - handler));
  for (int i = handler + 1; i <= top; ++i) results.emplace_back(L, i);
  return results;
}

namespace detail {
// Throws std::invalid_argument for keys a Lua table cannot hold (nil, NaN).
void CheckKey(lua_State* L, int index);
int GetTableBody(lua_State* L);
int SetTableBody(lua_State* L);
}  // namespace detail

template <class V, class K>
V Table::Get(const K& key) const {
  detail::ExpectOwnedResult<V>();
  lua_State* L = CheckedState();
  detail::EnsureStack(L, 4);
  detail::StackRestore restore(L);
  const int handler = restore.Top() + 1;
  lua_pushcfunction(L, &detail::MessageHandler);
  lua_pushcfunction(L, &detail::GetTableBody);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  detail::PushValue(L, key);
  detail::PCall(L, 2, 1, handler);
  return Stack<V>::Get(L, -1);
}

template <class K, class V>
void Table::Set(const K& key, const V& value) const {
  lua_State* L = CheckedState();
  detail::EnsureStack(L, 5);
  detail::StackRestore restore(L);
  const int handler = restore.Top() + 1;
  lua_pushcfunction(L, &detail::MessageHandler);
  lua_pushcfunction(L, &detail::SetTableBody);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  detail::PushValue(L, key);
  detail::PushValue(L, value);
  detail::PCall(L, 3, 0, handler);
}

template <class V, class K>
V Table::RawGet(const K& key) const {
  detail::ExpectOwnedResult<V>();
  lua_State* L = CheckedState();
  detail::EnsureStack(L, 3);
  detail::StackRestore restore(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  detail::PushValue(L, key);
  lua_rawget(L, -2);
  return Stack<V>::Get(L, -1);
}

template <class K, class V>
void Table::RawSet(const K& key, const V& value) const {
  lua_State* L = CheckedState();
  detail::EnsureStack(L, 3);
  detail::StackRestore restore(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  detail::PushValue(L, key);
  detail::PushValue(L, value);
  detail::CheckKey(L, -2);
  lua_rawset(L, -3);
}

template <class F>
void Table::ForEach(F&& fn) const {
  // The entries are collected first, so `fn` may change the table freely.
  std::vector<std::pair<Ref, Ref>> entries;
  {
    lua_State* L = CheckedState();
    detail::EnsureStack(L, 4);
    detail::StackRestore restore(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    const int table = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
      Ref value = Ref::Pop(L);
      entries.emplace_back(Ref(L, -1), std::move(value));
    }
  }
  for (const auto& [key, value] : entries) fn(key, value);
}

}  // namespace zt::lua
