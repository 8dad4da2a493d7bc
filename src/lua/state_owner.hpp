#pragma once
// An owned Lua state with the standard libraries, for tests and for the Lua module holder.
// Closing it (or destroying the owner) makes every reference into it inert.
//
// The state's allocator ends the process when memory runs out: a failed allocation would
// otherwise raise a Lua error from inside a push, which could jump over C++ frames.
#include <lua.hpp>

#include <memory>
#include <string_view>

#include "lua/state_life.hpp"

namespace zt::lua {

class StateOwner {
 public:
  StateOwner();
  ~StateOwner();  // closes the state
  StateOwner(const StateOwner&) = delete;
  StateOwner& operator=(const StateOwner&) = delete;

  lua_State* L() const { return L_; }
  operator lua_State*() const { return L_; }
  bool IsOpen() const { return L_ != nullptr; }

  // Marks every reference dead, then closes the state (finalizers run). Idempotent. Throws
  // std::logic_error when called from inside a call running in this state (close it later,
  // e.g. from a delayed invocation).
  void Close();
  // Closes the current state and opens a fresh one.
  void Reopen();

 private:
  void Open();

  lua_State* L_ = nullptr;
  std::shared_ptr<StateLife> life_;
};

}  // namespace zt::lua
