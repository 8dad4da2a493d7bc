#include "lua/state_life.hpp"

#include <new>

namespace zt::lua {

namespace {

// Registry key of the userdata that holds the token; its finalizer runs when the state closes.
const char kLifeKey = 0;

struct LifeSlot {
  std::shared_ptr<StateLife> life;
};

int CollectLife(lua_State* L) {
  auto* slot = static_cast<LifeSlot*>(lua_touserdata(L, 1));
  // Left as an empty pointer (not destroyed): finalizers that run later in the close may still
  // look the token up and must find it dead.
  if (slot->life) slot->life->MarkDead();
  slot->life.reset();
  return 0;
}

// A token that is dead from the start: handed out while the state is closing, after its own
// token was finalized.
std::shared_ptr<StateLife> DeadLife() {
  static const std::shared_ptr<StateLife> dead = std::make_shared<StateLife>(nullptr);
  return dead;
}

}  // namespace

std::shared_ptr<StateLife> StateLife::Of(lua_State* L) {
  lua_rawgetp(L, LUA_REGISTRYINDEX, &kLifeKey);
  auto* slot = static_cast<LifeSlot*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (slot != nullptr) return slot->life ? slot->life : DeadLife();

  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
  lua_State* main = lua_tothread(L, -1);
  lua_pop(L, 1);
  auto life = std::make_shared<StateLife>(main);

  slot = static_cast<LifeSlot*>(lua_newuserdatauv(L, sizeof(LifeSlot), 0));
  new (slot) LifeSlot{life};
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, &CollectLife);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kLifeKey);
  return life;
}

bool StateLife::Owns(lua_State* L) const {
  if (main_ == nullptr || L == nullptr) return false;
  if (L == main_) return true;
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
  bool same = lua_tothread(L, -1) == main_;
  lua_pop(L, 1);
  return same;
}

}  // namespace zt::lua
