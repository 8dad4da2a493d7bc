#pragma once
// The two directions of the error boundary.
//
// Lua -> C++: every C function the kit hands to Lua runs its C++ body inside Protect, which
// catches any C++ exception and leaves its message on the stack; the Lua error is raised by
// Boundary only after the body has returned, so no C++ destructor is ever jumped over.
//
// C++ -> Lua: every call into Lua is a lua_pcall with MessageHandler below the function; a
// failure becomes a LuaError carrying the message and the Lua traceback.
#include <lua.hpp>

namespace zt::lua {

using CFunctionBody = int (*)(lua_State*);

namespace detail {

// Runs `body`; returns its result count, or -1 with the error message on top of the stack
// when it threw. Never lets an exception or a Lua error out.
int Protect(lua_State* L, CFunctionBody body) noexcept;

// Message handler for lua_pcall: turns the error value into "message\nstack traceback:...".
int MessageHandler(lua_State* L);

// lua_pcall with the handler at stack index `handler`; on failure pops the error and throws
// LuaError. The caller restores the stack top (StackRestore).
void PCall(lua_State* L, int nargs, int nresults, int handler);

// Throws when the stack cannot grow by `n` slots.
void EnsureStack(lua_State* L, int n);

// Restores the stack top when it goes out of scope (also on exceptions).
class StackRestore {
 public:
  explicit StackRestore(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
  ~StackRestore() { lua_settop(L_, top_); }
  StackRestore(const StackRestore&) = delete;
  StackRestore& operator=(const StackRestore&) = delete;
  int Top() const { return top_; }

 private:
  lua_State* L_;
  int top_;
};

}  // namespace detail

// A lua_CFunction around a C++ body: exceptions from `Body` become Lua errors, raised after
// the body's locals are gone. Use it for every hand-written C function given to Lua:
//   lua_pushcfunction(L, &zt::lua::Boundary<&MyBody>);
template <CFunctionBody Body>
int Boundary(lua_State* L) {
  // Nothing with a destructor lives in this frame when lua_error jumps out of it.
  const int results = detail::Protect(L, Body);
  if (results < 0) return lua_error(L);
  return results;
}

}  // namespace zt::lua
