#pragma once
// Live containers: a C++ map, set or list that a binding hands to Lua as a view of the object
// itself, never as a copy. Every access reaches the C++ container again:
//   t[k]            the value (nil when absent or when the key has the wrong type)
//   t[k] = v        checked first: a key or value that does not fit is a Lua error naming the
//                   key ("ResMgr.I18nList[\"x\"]: string expected, got number") and changes nothing
//   t[k] = nil      removes the entry (lists: removes the element, later ones move down)
//   pairs(t)        every entry, on a snapshot of the keys taken when the loop starts (entries
//                   removed during the loop are skipped); lists walk 1..#t
//   ipairs(t), #t   the list's elements and length; # of a map or set is its entry count
// Sets read {[v] = true}: t[v] = true adds, t[v] = nil or false removes. Lists accept t[#t + 1]
// = v (append) besides their indices; table.insert and table.remove work on them.
//
// ClassBinder makes live views for container members on its own: StaticProperty(&variable),
// Property(&T::field), ReadOnly(&T::field), StaticContainer(accessor), Container(accessor).
// A bound function may return Live<C> itself. The containers the kit knows: std::map,
// std::unordered_map, std::set, std::unordered_set and std::vector (not std::vector<uint8_t>,
// which is a byte string). Another container type becomes live with a specialisation of
// LiveMap, LiveSet or LiveList below (read-only when it has no Set/Erase, Insert/Erase or
// Assign/Append/EraseAt).
#include <lua.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "lua/live_box.hpp"
#include "lua/object.hpp"
#include "lua/protect.hpp"
#include "lua/stack_containers.hpp"

namespace zt::lua {

// ---- protocols -------------------------------------------------------------------------------
// A map: using Key, Value; static std::optional<Value> Find(const C&, const Key&);
// static std::size_t Size(const C&); static void ForEachKey(const C&, fn(const Key&));
// writable with static void Set(C&, Key, Value) and static void Erase(C&, const Key&).
template <class C>
struct LiveMap;
// A set: using Key; Contains(const C&, const Key&) -> bool; Size; ForEachKey;
// writable with Insert(C&, Key) and Erase(C&, const Key&).
template <class C>
struct LiveSet;
// A list (positions from 0 here, from 1 in Lua): using Value; Size; At(const C&, size_t) -> Value;
// writable with Assign(C&, size_t, Value), Append(C&, Value) and EraseAt(C&, size_t).
template <class C>
struct LiveList;

namespace detail {

template <class C>
concept StdMapLike = requires(C& c, const typename C::key_type& k, typename C::mapped_type v) {
  c.find(k) != c.end();
  c.erase(k);
  c.insert_or_assign(k, std::move(v));
};
template <class C>
concept StdSetLike = !requires {
  typename C::mapped_type;
}
&&requires(C& c, const typename C::key_type& k) {
  c.find(k) != c.end();
  c.erase(k);
  c.insert(k);
};

}  // namespace detail

// The map protocol over a standard map; a specialisation for one map type can derive from it and
// change only what differs.
template <detail::StdMapLike C>
struct StdLiveMap {
  using Key = typename C::key_type;
  using Value = typename C::mapped_type;
  static std::optional<Value> Find(const C& c, const Key& key) {
    auto it = c.find(key);
    if (it == c.end()) return std::nullopt;
    return it->second;
  }
  static std::size_t Size(const C& c) { return c.size(); }
  template <class F>
  static void ForEachKey(const C& c, F&& fn) {
    for (const auto& entry : c) fn(entry.first);
  }
  static void Set(C& c, Key key, Value value) { c.insert_or_assign(std::move(key), std::move(value)); }
  static void Erase(C& c, const Key& key) { c.erase(key); }
};

template <detail::StdMapLike C>
struct LiveMap<C> : StdLiveMap<C> {};

template <detail::StdSetLike C>
struct LiveSet<C> {
  using Key = typename C::key_type;
  static bool Contains(const C& c, const Key& key) { return c.find(key) != c.end(); }
  static std::size_t Size(const C& c) { return c.size(); }
  template <class F>
  static void ForEachKey(const C& c, F&& fn) {
    for (const auto& key : c) fn(key);
  }
  static void Insert(C& c, Key key) { c.insert(std::move(key)); }
  static void Erase(C& c, const Key& key) { c.erase(key); }
};

template <class T, class A>
requires(!std::is_same_v<T, std::uint8_t>) struct LiveList<std::vector<T, A>> {
  using C = std::vector<T, A>;
  using Value = T;
  static std::size_t Size(const C& c) { return c.size(); }
  static Value At(const C& c, std::size_t i) { return c[i]; }
  static void Assign(C& c, std::size_t i, Value value) { c[i] = std::move(value); }
  static void Append(C& c, Value value) { c.push_back(std::move(value)); }
  static void EraseAt(C& c, std::size_t i) { c.erase(c.begin() + static_cast<std::ptrdiff_t>(i)); }
};

template <class C>
concept LiveMapType = requires {
  typename LiveMap<C>::Key;
};
template <class C>
concept LiveSetType = requires {
  typename LiveSet<C>::Key;
};
template <class C>
concept LiveListType = requires {
  typename LiveList<C>::Value;
};
// A container type that the kit shows live.
template <class C>
concept LiveContainer = LiveMapType<C> || LiveSetType<C> || LiveListType<C>;

namespace detail {

// "[\"key\"]" / "[3]" for messages about the key at `index`.
std::string KeyText(lua_State* L, int index);
// TypeMismatch "<name>[<key>]: <what>".
[[noreturn]] void ThrowAtKey(lua_State* L, int self, int key, const std::string& what);
[[noreturn]] void ThrowReadOnly(lua_State* L, int self);
// Pushes the metatable of live views with the given metamethods, made on first use.
struct LiveMethods {
  const void* key;
  const char* kind;  // "map", "set", "list"
  lua_CFunction index, newindex, len, pairs, eq, tostring, gc;
};
void PushLiveMetatable(lua_State* L, const LiveMethods& methods);
// The iterator that pairs returns: upvalues (keys table or nil, position); calls `step`.
void PushLiveIterator(lua_State* L, bool with_keys, lua_CFunction step);

template <class K>
std::optional<K> TryGet(lua_State* L, int index) {
  try {
    return Stack<K>::Get(L, index);
  } catch (const TypeMismatch&) {
    return std::nullopt;
  }
}

template <class V>
V GetAtKey(lua_State* L, int self, int key, int value) {
  try {
    return Stack<V>::Get(L, value);
  } catch (const TypeMismatch& e) {
    ThrowAtKey(L, self, key, e.what());
  }
}

template <class K>
K GetKey(lua_State* L, int self, int key) {
  try {
    return Stack<K>::Get(L, key);
  } catch (const TypeMismatch& e) {
    ThrowAtKey(L, self, key, std::string("bad key (") + e.what() + ")");
  }
}

// A sequence of the keys of a map or set protocol P (the snapshot that pairs walks).
template <class P, class C>
void PushKeySequence(lua_State* L, const C& c) {
  lua_createtable(L, static_cast<int>(P::Size(c)), 0);
  const int keys = lua_gettop(L);
  lua_Integer n = 0;
  P::ForEachKey(c, [&](const typename P::Key& k) {
    Stack<typename P::Key>::Push(L, k);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);  // a key that is gone (a destroyed object) cannot be visited
    } else {
      lua_rawseti(L, keys, ++n);
    }
  });
}

// Each kind as the metamethods need it: Index pushes one value; NewIndex changes the container
// or throws before changing it; PushKeys pushes a sequence of the keys.
template <class C>
struct LiveOps;

template <LiveMapType C>
struct LiveOps<C> {
  using M = LiveMap<C>;
  using K = typename M::Key;
  using V = typename M::Value;
  static constexpr const char* kKind = "map";
  static constexpr bool kSequence = false;
  static constexpr bool kWritable = requires(C & c, K k, V v) {
    M::Set(c, std::move(k), std::move(v));
    M::Erase(c, k);
  };
  static void Index(lua_State* L, const C& c, int key) {
    std::optional<K> k = TryGet<K>(L, key);
    std::optional<V> value = k ? M::Find(c, *k) : std::nullopt;
    if (value) {
      Stack<V>::Push(L, *value);
    } else {
      lua_pushnil(L);
    }
  }
  static void NewIndex(lua_State* L, C& c, int self, int key, int value) {
    K k = GetKey<K>(L, self, key);
    if constexpr (kWritable) {
      if (lua_isnil(L, value)) {
        M::Erase(c, k);
      } else {
        M::Set(c, std::move(k), GetAtKey<V>(L, self, key, value));
      }
    } else {
      (void)c, (void)value;
      ThrowReadOnly(L, self);
    }
  }
  static std::size_t Size(const C& c) { return M::Size(c); }
  static void PushKeys(lua_State* L, const C& c) { PushKeySequence<M>(L, c); }
};

template <LiveSetType C>
struct LiveOps<C> {
  using S = LiveSet<C>;
  using K = typename S::Key;
  static constexpr const char* kKind = "set";
  static constexpr bool kSequence = false;
  static constexpr bool kWritable = requires(C & c, K k) {
    S::Insert(c, std::move(k));
    S::Erase(c, k);
  };
  static void Index(lua_State* L, const C& c, int key) {
    std::optional<K> k = TryGet<K>(L, key);
    if (k && S::Contains(c, *k)) {
      lua_pushboolean(L, 1);
    } else {
      lua_pushnil(L);
    }
  }
  static void NewIndex(lua_State* L, C& c, int self, int key, int value) {
    K k = GetKey<K>(L, self, key);
    if constexpr (kWritable) {
      if (!lua_isnil(L, value) && !lua_isboolean(L, value)) {
        ThrowAtKey(L, self, key, "true, false or nil expected, got " + TypeNameAt(L, value));
      }
      if (lua_toboolean(L, value)) {
        S::Insert(c, std::move(k));
      } else {
        S::Erase(c, k);
      }
    } else {
      (void)c, (void)value;
      ThrowReadOnly(L, self);
    }
  }
  static std::size_t Size(const C& c) { return S::Size(c); }
  static void PushKeys(lua_State* L, const C& c) { PushKeySequence<S>(L, c); }
};

template <LiveListType C>
struct LiveOps<C> {
  using P = LiveList<C>;
  using V = typename P::Value;
  static constexpr const char* kKind = "list";
  static constexpr bool kSequence = true;
  static constexpr bool kWritable = requires(C & c, std::size_t i, V v) {
    P::Assign(c, i, v);
    P::Append(c, std::move(v));
    P::EraseAt(c, i);
  };
  static void Index(lua_State* L, const C& c, int key) {
    int exact = 0;
    const lua_Integer i = lua_type(L, key) == LUA_TNUMBER ? lua_tointegerx(L, key, &exact) : 0;
    if (exact && i >= 1 && static_cast<std::size_t>(i) <= P::Size(c)) {
      Stack<V>::Push(L, P::At(c, static_cast<std::size_t>(i - 1)));
    } else {
      lua_pushnil(L);
    }
  }
  static void NewIndex(lua_State* L, C& c, int self, int key, int value) {
    const auto i = GetKey<lua_Integer>(L, self, key);
    if constexpr (kWritable) {
      const std::size_t size = P::Size(c);
      if (i < 1 || static_cast<std::size_t>(i) > size + 1) {
        ThrowAtKey(L, self, key, "index out of range (1.." + std::to_string(size + 1) + ")");
      }
      const auto at = static_cast<std::size_t>(i - 1);
      if (lua_isnil(L, value)) {
        if (at < size) P::EraseAt(c, at);
      } else if (at == size) {
        P::Append(c, GetAtKey<V>(L, self, key, value));
      } else {
        P::Assign(c, at, GetAtKey<V>(L, self, key, value));
      }
    } else {
      (void)c, (void)value, (void)i;
      ThrowReadOnly(L, self);
    }
  }
  static std::size_t Size(const C& c) { return P::Size(c); }
  static void PushKeys(lua_State*, const C&) {}
};

template <class C>
LiveBox<C>& SelfBox(lua_State* L) {
  LiveBox<C>* box = ToLiveBox<C>(L, 1);
  if (box == nullptr) ThrowExpected(L, 1, "live container");
  return *box;
}

template <class C>
struct LiveMeta {
  using Ops = LiveOps<C>;

  static int Index(lua_State* L) {
    C& c = ResolveLive(L, 1, SelfBox<C>(L));
    EnsureStack(L, 4);
    Ops::Index(L, c, 2);
    return 1;
  }
  static int NewIndex(lua_State* L) {
    LiveBox<C>& box = SelfBox<C>(L);
    C& c = ResolveLive(L, 1, box);
    EnsureStack(L, 4);
    if (!box.writable) ThrowReadOnly(L, 1);
    Ops::NewIndex(L, c, 1, 2, 3);
    return 0;
  }
  static int Len(lua_State* L) {
    const C& c = ResolveLive(L, 1, SelfBox<C>(L));
    Stack<std::size_t>::Push(L, Ops::Size(c));
    return 1;
  }
  // Upvalues: keys (or nil for lists), position.
  static int Step(lua_State* L) {
    const C& c = ResolveLive(L, 1, SelfBox<C>(L));
    EnsureStack(L, 4);
    lua_Integer position = lua_tointeger(L, lua_upvalueindex(2));
    if constexpr (Ops::kSequence) {
      if (static_cast<std::size_t>(position) >= Ops::Size(c)) return 0;
      ++position;
      lua_pushinteger(L, position);
      lua_replace(L, lua_upvalueindex(2));
      lua_pushinteger(L, position);
      Ops::Index(L, c, lua_gettop(L));
      return 2;
    } else {
      const auto count = static_cast<lua_Integer>(lua_rawlen(L, lua_upvalueindex(1)));
      while (position < count) {
        ++position;
        lua_rawgeti(L, lua_upvalueindex(1), position);
        Ops::Index(L, c, lua_gettop(L));
        if (!lua_isnil(L, -1)) {
          lua_pushinteger(L, position);
          lua_replace(L, lua_upvalueindex(2));
          return 2;
        }
        lua_pop(L, 2);
      }
      lua_pushinteger(L, position);
      lua_replace(L, lua_upvalueindex(2));
      return 0;
    }
  }
  static int Pairs(lua_State* L) {
    const C& c = ResolveLive(L, 1, SelfBox<C>(L));
    EnsureStack(L, 5);
    if constexpr (!Ops::kSequence) Ops::PushKeys(L, c);
    PushLiveIterator(L, !Ops::kSequence, &Boundary<&Step>);
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
  }
  static int Equals(lua_State* L) {
    LiveBox<C>* a = ToLiveBox<C>(L, 1);
    LiveBox<C>* b = ToLiveBox<C>(L, 2);
    bool same = false;
    if (a != nullptr && b != nullptr) {
      try {
        same = &ResolveLive(L, 1, *a) == &ResolveLive(L, 2, *b);
      } catch (const TypeMismatch&) {
        same = false;  // a view of a destroyed object equals nothing
      }
    }
    lua_pushboolean(L, same ? 1 : 0);
    return 1;
  }
  static int ToString(lua_State* L) {
    LiveBox<C>& box = SelfBox<C>(L);
    std::string text = LiveName(L, 1) + ": live " + Ops::kKind;
    try {
      text += " of " + std::to_string(Ops::Size(ResolveLive(L, 1, box)));
    } catch (const TypeMismatch&) {
      text += " (destroyed)";
    }
    lua_pushlstring(L, text.data(), text.size());
    return 1;
  }
  static int Collect(lua_State* L) {
    if (LiveBox<C>* box = ToLiveBox<C>(L, 1)) {
      box->~LiveBox<C>();
      // A collected box must not be used again (another finalizer may still reach it).
      new (box) LiveBox<C>{};
      box->resolve = [](lua_State*, int) -> C* { return nullptr; };
    }
    return 0;
  }

  static void PushMetatable(lua_State* L) {
    static const LiveMethods methods{LiveKey<C>(),         Ops::kKind,           &Boundary<&Index>,
                                     &Boundary<&NewIndex>, &Boundary<&Len>,      &Boundary<&Pairs>,
                                     &Boundary<&Equals>,   &Boundary<&ToString>, &Boundary<&Collect>};
    PushLiveMetatable(L, methods);
  }
};

}  // namespace detail

// A live view as a value: what a bound function returns to hand out a container itself.
template <LiveContainer C>
class Live {
 public:
  // A container that outlives the Lua state (a static, a singleton's member, a registry).
  static Live Of(C& container, std::string name = {}) {
    return Live([&container](lua_State*, int) { return &container; }, {}, std::move(name), true);
  }
  static Live ReadOnly(const C& container, std::string name = {}) {
    return Live([&container](lua_State*, int) { return const_cast<C*>(&container); }, {}, std::move(name),
                false);
  }
  // The data member `field` of the bound object at `owner` (a stack index of L). The view keeps
  // that object's Lua value, so a shared object stays alive; once an engine object is destroyed,
  // every access is the error "<name>: object has been destroyed".
  template <class T>
  static Live Member(lua_State* L, int owner, C T::*field, std::string name, bool writable) {
    return Live(
        [field](lua_State* S, int at) -> C* {
          T* object = Stack<T*>::Get(S, at);
          return object == nullptr ? nullptr : &(object->*field);
        },
        Ref(L, owner), std::move(name), writable);
  }
  // A container reached through `access(T&)` on the bound object at `owner`.
  template <class T, class F>
  static Live Through(lua_State* L, int owner, F access, std::string name, bool writable) {
    return Live(
        [access](lua_State* S, int at) -> C* {
          T* object = Stack<T*>::Get(S, at);
          return object == nullptr ? nullptr : const_cast<C*>(&access(*object));
        },
        Ref(L, owner), std::move(name), writable);
  }

  void Push(lua_State* L) const {
    detail::EnsureStack(L, 4);
    using Box = detail::LiveBox<C>;
    auto* box = static_cast<Box*>(lua_newuserdatauv(L, sizeof(Box), 2));
    new (box) Box{resolve_, writable_ && detail::LiveOps<C>::kWritable};
    detail::LiveMeta<C>::PushMetatable(L);
    lua_setmetatable(L, -2);
    owner_.Push(L);
    lua_setiuservalue(L, -2, 1);
    lua_pushlstring(L, name_.data(), name_.size());
    lua_setiuservalue(L, -2, 2);
  }

 private:
  Live(std::function<C*(lua_State*, int)> resolve, Ref owner, std::string name, bool writable)
      : resolve_(std::move(resolve)), owner_(std::move(owner)), name_(std::move(name)), writable_(writable) {
    if (name_.empty()) name_ = "container";
  }

  std::function<C*(lua_State*, int)> resolve_;
  Ref owner_;
  std::string name_;
  bool writable_;
};

// The container itself behind a writable live view of C at `index`, for a binding that must
// share the object rather than copy it; nullptr when the value is no such view.
template <LiveContainer C>
C* LiveTarget(lua_State* L, int index) {
  detail::LiveBox<C>* box = detail::ToLiveBox<C>(L, index);
  if (box == nullptr || !box->writable) return nullptr;
  return &detail::ResolveLive(L, index, *box);
}

template <class C>
struct Stack<Live<C>> {
  static void Push(lua_State* L, const Live<C>& live) { live.Push(L); }
};

}  // namespace zt::lua
