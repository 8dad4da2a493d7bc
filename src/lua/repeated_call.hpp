#pragma once
// Many protected calls of one function in a row, as a frame's delivery loop makes them: the
// message handler and the function are pushed once and stay on the owning state's main thread
// for the whole series, and the stack room is checked once. Each call discards its results; a
// failing call throws LuaError (message and traceback, as Function::Call does) and the series
// stays usable for the next one.
//
// The series sits on top of the main thread's stack while it lives: keep it in one C++ scope and
// leave the stack as you found it between calls (every kit call does).
//   lua::RepeatedCall<2> call(fn);
//   for (const auto& item : items) call(item.id, item.name);
#include <lua.hpp>

#include <memory>

#include "lua/errors.hpp"
#include "lua/protect.hpp"
#include "lua/ref.hpp"
#include "lua/stack.hpp"
#include "lua/state_life.hpp"

namespace zt::lua {

template <int MaxArgs>
class RepeatedCall {
 public:
  // Throws StateClosed when `fn` is empty or its state is closed.
  explicit RepeatedCall(const Function& fn) : L_(fn.PushOwn()) {
    try {
      detail::EnsureStack(L_, MaxArgs + 2);  // the handler, a copy of the function, the arguments
      life_ = StateLife::Of(L_);
    } catch (...) {
      lua_pop(L_, 1);
      throw;
    }
    lua_pushcfunction(L_, &detail::MessageHandler);
    lua_insert(L_, -2);
    function_ = lua_gettop(L_);
  }
  ~RepeatedCall() {
    if (life_->Alive()) lua_settop(L_, function_ - 2);
  }
  RepeatedCall(const RepeatedCall&) = delete;
  RepeatedCall& operator=(const RepeatedCall&) = delete;

  template <class... A>
  void operator()(const A&... args) const {
    static_assert(static_cast<int>(sizeof...(A)) <= MaxArgs, "more arguments than the series has room for");
    if (!life_->Alive()) throw StateClosed("Lua state closed during a series of calls");
    lua_pushvalue(L_, function_);
    try {
      (detail::PushValue(L_, args), ...);
    } catch (...) {
      lua_settop(L_, function_);
      throw;
    }
    detail::PCall(L_, static_cast<int>(sizeof...(A)), 0, function_ - 1);
  }

 private:
  lua_State* L_;
  int function_ = 0;  // absolute index; the message handler sits just below
  std::shared_ptr<StateLife> life_;
};

}  // namespace zt::lua
