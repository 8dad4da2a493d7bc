#pragma once
// Containers travel as Lua tables (always raw access):
//   std::vector<T>             <-> sequence {v1, v2, ...} (1-based, up to the raw length)
//   std::map / unordered_map   <-> {[k] = v}
//   std::set / unordered_set   <-> {[v] = true}   (reading takes every key whose value is true)
// std::vector<std::uint8_t> is a byte string instead (stack.hpp). A live view of the same
// container type (live_container.hpp) reads as a copy of its container.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lua/live_box.hpp"
#include "lua/stack.hpp"

namespace zt::lua {

namespace detail {

// Re-throws a conversion failure of one element with its position in front.
[[noreturn]] void ThrowInElement(const TypeMismatch& error, const std::string& where);

inline void ExpectTable(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TTABLE) ThrowExpected(L, index, "table");
}

template <class T>
T GetElement(lua_State* L, int index, const char* what, long long position) {
  try {
    return Stack<T>::Get(L, index);
  } catch (const TypeMismatch& e) {
    ThrowInElement(e, std::string(what) + " " + std::to_string(position));
  }
}

// Calls entry(position) for each raw entry of the table at `index`, with the key at -2 and the
// value at -1; the stack is restored afterwards, also when `entry` throws.
template <class Entry>
void ForEachEntry(lua_State* L, int index, Entry&& entry) {
  ExpectTable(L, index);
  EnsureStack(L, 3);
  const int table = lua_absindex(L, index);
  StackRestore restore(L);
  lua_pushnil(L);
  long long position = 0;
  while (lua_next(L, table) != 0) {
    entry(++position);
    lua_pop(L, 1);
  }
}

// Runs `push`, which builds one value on the stack; when it throws half-way, what it pushed is
// taken back, so a failed push leaves the stack as it was.
template <class Push>
void PushWhole(lua_State* L, Push&& push) {
  const int top = lua_gettop(L);
  try {
    push();
  } catch (...) {
    lua_settop(L, top);
    throw;
  }
}

template <class Map>
struct MapStack {
  using K = typename Map::key_type;
  using V = typename Map::mapped_type;
  static void Push(lua_State* L, const Map& map) {
    EnsureStack(L, 3);
    PushWhole(L, [&] {
      lua_createtable(L, 0, static_cast<int>(map.size()));
      for (const auto& [key, value] : map) {
        Stack<K>::Push(L, key);
        CheckKey(L, -1);
        Stack<V>::Push(L, value);
        lua_rawset(L, -3);
      }
    });
  }
  static Map Get(lua_State* L, int index) {
    if (const Map* live = LiveAt<Map>(L, index)) return *live;
    Map map;
    ForEachEntry(L, index, [&](long long position) {
      K key = GetElement<K>(L, -2, "key of entry", position);
      map.emplace(std::move(key), GetElement<V>(L, -1, "value of entry", position));
    });
    return map;
  }
};

template <class Set>
struct SetStack {
  using K = typename Set::key_type;
  static void Push(lua_State* L, const Set& set) {
    EnsureStack(L, 3);
    PushWhole(L, [&] {
      lua_createtable(L, 0, static_cast<int>(set.size()));
      for (const auto& key : set) {
        Stack<K>::Push(L, key);
        CheckKey(L, -1);
        lua_pushboolean(L, 1);
        lua_rawset(L, -3);
      }
    });
  }
  static Set Get(lua_State* L, int index) {
    if (const Set* live = LiveAt<Set>(L, index)) return *live;
    Set set;
    ForEachEntry(L, index, [&](long long position) {
      if (!GetElement<bool>(L, -1, "value of entry", position)) return;
      set.insert(GetElement<K>(L, -2, "key of entry", position));
    });
    return set;
  }
};

}  // namespace detail

template <class T, class A>
struct Stack<std::vector<T, A>> {
  static void Push(lua_State* L, const std::vector<T, A>& list) {
    detail::EnsureStack(L, 2);
    detail::PushWhole(L, [&] {
      lua_createtable(L, static_cast<int>(list.size()), 0);
      lua_Integer i = 0;
      for (const auto& value : list) {
        Stack<T>::Push(L, value);
        lua_rawseti(L, -2, ++i);
      }
    });
  }
  static std::vector<T, A> Get(lua_State* L, int index) {
    if (const auto* live = detail::LiveAt<std::vector<T, A>>(L, index)) return *live;
    detail::ExpectTable(L, index);
    detail::EnsureStack(L, 2);
    const int table = lua_absindex(L, index);
    detail::StackRestore restore(L);
    const auto size = static_cast<lua_Integer>(lua_rawlen(L, table));
    std::vector<T, A> list;
    list.reserve(static_cast<std::size_t>(size));
    for (lua_Integer i = 1; i <= size; ++i) {
      lua_rawgeti(L, table, i);
      list.push_back(detail::GetElement<T>(L, -1, "element", i));
      lua_pop(L, 1);
    }
    return list;
  }
};

template <class K, class V, class C, class A>
struct Stack<std::map<K, V, C, A>> : detail::MapStack<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct Stack<std::unordered_map<K, V, H, E, A>> : detail::MapStack<std::unordered_map<K, V, H, E, A>> {};
template <class K, class C, class A>
struct Stack<std::set<K, C, A>> : detail::SetStack<std::set<K, C, A>> {};
template <class K, class H, class E, class A>
struct Stack<std::unordered_set<K, H, E, A>> : detail::SetStack<std::unordered_set<K, H, E, A>> {};

}  // namespace zt::lua
