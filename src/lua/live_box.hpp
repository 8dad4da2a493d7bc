#pragma once
// The userdata behind a live container (live_container.hpp): how to reach the C++ container
// again on every access. Kept apart so that the container traits can read a live view where a
// container value is expected (a copy is taken then).
#include <lua.hpp>

#include <functional>
#include <string>

#include "lua/errors.hpp"

namespace zt::lua::detail {

template <class C>
inline constexpr char kLiveKeyOf = 0;

// The metatable of live views of C sits in the registry under this address.
template <class C>
const void* LiveKey() {
  return &kLiveKeyOf<C>;
}

// User value 1 is the owner (the bound object whose member the container is, or nil), user
// value 2 the name used in messages ("ResMgr.I18nList").
template <class C>
struct LiveBox {
  // The container, or nullptr once its owner is gone; `owner` is the owner's stack index.
  std::function<C*(lua_State*, int owner)> resolve;
  bool writable = false;
};

// The name of the live view at `index` (which must be one).
std::string LiveName(lua_State* L, int index);

// The box at `index` when it is a live view of C, else nullptr.
template <class C>
LiveBox<C>* ToLiveBox(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_checkstack(L, 2) || !lua_getmetatable(L, index))
    return nullptr;
  lua_rawgetp(L, LUA_REGISTRYINDEX, LiveKey<C>());
  const bool ours = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return ours ? static_cast<LiveBox<C>*>(lua_touserdata(L, index)) : nullptr;
}

// The container of the live view `box` at `index`; TypeMismatch once its owner is gone.
template <class C>
C& ResolveLive(lua_State* L, int index, LiveBox<C>& box) {
  index = lua_absindex(L, index);
  if (!lua_checkstack(L, 2)) throw TypeMismatch("Lua stack overflow");
  lua_getiuservalue(L, index, 1);
  C* container = nullptr;
  try {
    container = box.resolve(L, lua_gettop(L));
  } catch (...) {
    lua_pop(L, 1);
    throw;
  }
  lua_pop(L, 1);
  if (container == nullptr) throw TypeMismatch(LiveName(L, index) + ": object has been destroyed");
  return *container;
}

// The container behind a live view of C at `index`, or nullptr when the value is none.
template <class C>
const C* LiveAt(lua_State* L, int index) {
  LiveBox<C>* box = ToLiveBox<C>(L, index);
  return box == nullptr ? nullptr : &ResolveLive(L, index, *box);
}

}  // namespace zt::lua::detail
