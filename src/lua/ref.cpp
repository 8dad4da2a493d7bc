/*
 * Holds Lua values for C++ by parking each in the registry under an integer slot, next to a shared
 * life token that tells whether the state is still open. A copy takes a slot of its own, a move
 * hands the slot over, and a release gives it back only while the state lives. Table and Function
 * check the type when built from a reference, then reach the value through the same slot.
 */
#include "lua/ref.hpp"

#include <cmath>
#include <stdexcept>

#include "lua/errors.hpp"

namespace zt::lua {

Ref::Ref(lua_State* L, int index) : life_(StateLife::Of(L)) {
  lua_State* main = life_->Main();
  if (main == nullptr) throw StateClosed("Lua state is closing");
  detail::EnsureStack(L, 1);
  if (L != main) detail::EnsureStack(main, 2);
  lua_pushvalue(L, index);
  // Parking goes through the main thread, so a coroutine's value is moved over first; lua_xmove
  // pops the pushed copy, leaving L's stack as it was.
  if (L != main) lua_xmove(L, main, 1);
  ref_ = luaL_ref(main, LUA_REGISTRYINDEX);
}

Ref Ref::Pop(lua_State* L) {
  Ref ref(L, -1);
  lua_pop(L, 1);
  return ref;
}

Ref::Ref(const Ref& other) : life_(other.life_) {
  if (life_ == nullptr) return;
  lua_State* main = life_->Main();
  if (main == nullptr) {
    ref_ = other.ref_;  // inert copy of an inert reference
    return;
  }
  // These two are constants rather than registry slots, so the copy can share them.
  if (other.ref_ == LUA_REFNIL || other.ref_ == LUA_NOREF) {
    ref_ = other.ref_;
    return;
  }
  detail::EnsureStack(main, 2);
  lua_rawgeti(main, LUA_REGISTRYINDEX, other.ref_);
  ref_ = luaL_ref(main, LUA_REGISTRYINDEX);
}

Ref& Ref::operator=(const Ref& other) {
  // The copy is complete before anything is released: if it throws, this reference keeps its old
  // value.
  if (this != &other) *this = Ref(other);
  return *this;
}

Ref::Ref(Ref&& other) noexcept : life_(std::move(other.life_)), ref_(other.ref_) {
  other.ref_ = LUA_NOREF;
}

Ref& Ref::operator=(Ref&& other) noexcept {
  if (this != &other) {
    Reset();
    life_ = std::move(other.life_);
    ref_ = other.ref_;
    other.ref_ = LUA_NOREF;
  }
  return *this;
}

Ref::~Ref() {
  Reset();
}

void Ref::Reset() noexcept {
  if (life_ != nullptr) {
    // luaL_unref ignores negative refs, so a reference to nil needs no special case.
    if (lua_State* main = life_->Main()) luaL_unref(main, LUA_REGISTRYINDEX, ref_);
  }
  life_.reset();
  ref_ = LUA_NOREF;
}

void Ref::ThrowUnusable() const {
  if (life_ == nullptr) throw StateClosed("empty Lua reference used");
  throw StateClosed("Lua reference used after its state was closed");
}

int Ref::Type() const {
  if (life_ == nullptr) return LUA_TNIL;
  lua_State* L = PushOwn();
  const int type = lua_type(L, -1);
  lua_pop(L, 1);
  return type;
}

void Ref::PushChecked(lua_State* L) const {
  if (life_ == nullptr) {
    lua_pushnil(L);
    return;
  }
  lua_State* main = CheckedState();
  // A slot number has meaning only in its own state; elsewhere it could name an unrelated value.
  if (L != main && !life_->Owns(L)) throw StateClosed("Lua reference pushed onto another state");
  detail::EnsureStack(L, 1);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
}

lua_State* Ref::PushOwn() const {
  lua_State* L = CheckedState();
  detail::EnsureStack(L, 1);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  return L;
}

bool Ref::RawEquals(const Ref& other) const {
  if (!Alive() || !other.Alive() || life_ != other.life_) return false;
  lua_State* L = life_->Main();
  if (!lua_checkstack(L, 2)) return false;
  // Two references to one value hold different slots, so the values themselves must be compared.
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  lua_rawgeti(L, LUA_REGISTRYINDEX, other.ref_);
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

void Function::CallWith(const std::vector<Ref>& args) const {
  lua_State* L = CheckedState();
  if (args.size() > 200) throw std::invalid_argument("too many arguments for one Lua call");
  const int nargs = static_cast<int>(args.size());
  detail::EnsureStack(L, nargs + 2);
  detail::StackRestore restore(L);
  // With a top of 5, the handler lands at 6, the function at 7 and the arguments from 8 on.
  const int handler = restore.Top() + 1;
  lua_pushcfunction(L, &detail::MessageHandler);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  for (const Ref& arg : args) arg.Push(L);
  detail::PCall(L, nargs, 0, handler);
}

Table::Table(Ref ref) : Ref(std::move(ref)) {
  if (Type() != LUA_TTABLE) throw TypeMismatch("table expected");
}

Table Table::New(lua_State* L, int array_size, int hash_size) {
  lua_createtable(L, array_size, hash_size);
  return Table(Ref::Pop(L));
}

std::size_t Table::Length() const {
  lua_State* L = PushOwn();
  const auto length = static_cast<std::size_t>(lua_rawlen(L, -1));
  lua_pop(L, 1);
  return length;
}

Function::Function(Ref ref) : Ref(std::move(ref)) {
  const int type = Type();
  if (type == LUA_TFUNCTION) return;
  // An empty reference also reports nil; PushOwn would throw StateClosed for it instead of
  // TypeMismatch.
  if (type != LUA_TNIL) {
    lua_State* L = PushOwn();
    const bool callable = luaL_getmetafield(L, -1, "__call") != LUA_TNIL;
    // luaL_getmetafield pushes nothing when the field is missing, so only the value itself is
    // popped then.
    lua_pop(L, callable ? 2 : 1);
    if (callable) return;
  }
  throw TypeMismatch("function expected");
}

namespace detail {

// RawSet calls lua_rawset outside a protected call, where such keys would raise a Lua error; this
// check throws a C++ exception first.
void CheckKey(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TNIL) throw std::invalid_argument("Lua table key is nil");
  if (lua_type(L, index) == LUA_TNUMBER && !lua_isinteger(L, index) && std::isnan(lua_tonumber(L, index))) {
    throw std::invalid_argument("Lua table key is NaN");
  }
}

int GetTableBody(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

// Expects the table at 1, the key at 2 and the value at 3; lua_settable pops the last two.
int SetTableBody(lua_State* L) {
  lua_settable(L, 1);
  return 0;
}

}  // namespace detail

}  // namespace zt::lua
