#pragma once
// The alive token of a Lua state. References keep a shared pointer to it and check it before
// touching the state, so a reference that outlives its state is inert instead of dangling.
#include <lua.hpp>

#include <memory>

namespace zt::lua {

class StateLife {
 public:
  explicit StateLife(lua_State* main) : main_(main) {}

  // The token of the state that `L` belongs to (any of its threads), created on first use.
  // A token made here is marked dead by a finalizer when the state closes; StateOwner marks
  // it dead before it closes the state.
  static std::shared_ptr<StateLife> Of(lua_State* L);

  bool Alive() const { return main_ != nullptr; }
  // The main thread, or nullptr once the state is closed.
  lua_State* Main() const { return main_; }
  void MarkDead() { main_ = nullptr; }

  // True when `L` is a thread of this (alive) state.
  bool Owns(lua_State* L) const;

 private:
  lua_State* main_;
};

}  // namespace zt::lua
