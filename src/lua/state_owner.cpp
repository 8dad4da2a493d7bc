/*
 * Opens a Lua state together with its alive token and closes the two in a fixed order. The
 * allocator and the panic handler end the process, so neither exhausted memory nor an unprotected
 * error returns to the caller.
 */
#include "lua/state_owner.hpp"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace zt::lua {

namespace {

void* Allocate(void*, void* block, std::size_t, std::size_t size) {
  // Lua frees a block by asking for size 0 and expects a null result; a null block with a size
  // makes realloc act as malloc.
  if (size == 0) {
    std::free(block);
    return nullptr;
  }
  void* grown = std::realloc(block, size);
  if (grown == nullptr) {
    std::fputs("Lua: out of memory\n", stderr);
    std::abort();
  }
  return grown;
}

int Panic(lua_State* L) {
  const char* message = lua_tostring(L, -1);
  std::fprintf(stderr, "Lua: unprotected error: %s\n", message != nullptr ? message : "(not a string)");
  std::abort();
}

}  // namespace

StateOwner::StateOwner() {
  Open();
}

StateOwner::~StateOwner() {
  Close();
}

void StateOwner::Open() {
  L_ = lua_newstate(&Allocate, nullptr);
  lua_atpanic(L_, &Panic);
  luaL_openlibs(L_);
  life_ = StateLife::Of(L_);
}

void StateOwner::Close() {
  if (L_ == nullptr) return;
  lua_Debug active;
  if (lua_getstack(L_, 0, &active)) {
    // Closing under a running call would free the frames that are still executing.
    throw std::logic_error("Lua state closed from inside one of its own calls");
  }
  // The token dies first, because lua_close runs finalizers that may still check references into
  // this state.
  life_->MarkDead();
  life_.reset();
  lua_close(L_);
  L_ = nullptr;
}

void StateOwner::Reopen() {
  Close();
  Open();
}

}  // namespace zt::lua
