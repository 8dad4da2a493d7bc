#include "lua/dynamic_class.hpp"

#include <vector>

#include "lua/object.hpp"
#include "lua/protect.hpp"
#include "lua/stack.hpp"

namespace zt::lua::detail {
namespace {

// Registry slot of the table {[base key] = {pusher, ...}}, in registration order.
const char kDynamicClassesKey = 0;

// Pushes the pusher list of `baseKey`, or nothing and false when there is none.
bool PushPushers(lua_State* L, const void* baseKey, bool create) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kDynamicClassesKey) != LUA_TTABLE) {
    lua_pop(L, 1);
    if (!create) return false;
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kDynamicClassesKey);
  }
  if (lua_rawgetp(L, -1, baseKey) != LUA_TTABLE) {
    lua_pop(L, 1);
    if (!create) {
      lua_pop(L, 1);
      return false;
    }
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, baseKey);
  }
  lua_remove(L, -2);
  return true;
}

}  // namespace

void AddDynamicClass(lua_State* L, const void* baseKey, const DynamicPusher* pusher) {
  EnsureStack(L, 4);
  StackRestore restore(L);
  PushPushers(L, baseKey, true);
  const auto count = static_cast<lua_Integer>(lua_rawlen(L, -1));
  for (lua_Integer i = 1; i <= count; ++i) {
    const bool known = lua_rawgeti(L, -1, i) == LUA_TLIGHTUSERDATA && lua_touserdata(L, -1) == pusher;
    lua_pop(L, 1);
    if (known) return;  // registered again (a second binding in the same state)
  }
  lua_pushlightuserdata(L, const_cast<DynamicPusher*>(pusher));
  lua_rawseti(L, -2, count + 1);
}

bool IsClassBound(lua_State* L, const void* classKey) {
  EnsureStack(L, 2);
  if (!PushClassMetatable(L, classKey)) return false;
  lua_pop(L, 1);
  return true;
}

bool PushDynamic(lua_State* L, const void* baseKey, const void* sharedBase) {
  EnsureStack(L, 4);
  std::vector<const DynamicPusher*> pushers;
  {
    StackRestore restore(L);
    if (!PushPushers(L, baseKey, false)) return false;
    const auto count = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = 1; i <= count; ++i) {
      lua_rawgeti(L, -1, i);
      pushers.push_back(static_cast<const DynamicPusher*>(lua_touserdata(L, -1)));
      lua_pop(L, 1);
    }
  }
  // Newest first: derived classes are registered after their bases.
  for (auto it = pushers.rbegin(); it != pushers.rend(); ++it)
    if ((*it)->push(L, sharedBase)) return true;
  return false;
}

}  // namespace zt::lua::detail
