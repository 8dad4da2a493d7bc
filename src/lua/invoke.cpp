/*
 * Stores C++ bindings in Lua userdata and words the argument errors of bound functions.
 * PushBindingHolder leaves a userdata whose __gc runs CollectBinding, BindingOf reads the binding
 * back from the first upvalue of the running closure, and ThrowArgumentError rethrows a failed
 * conversion under the binding's name.
 */
#include "lua/invoke.hpp"

#include <stdexcept>

namespace zt::lua::detail {

namespace {

const char kBindingMeta = 0;

struct Holder {
  void* binding;
  void (*destroy)(void*);
};

int CollectBinding(lua_State* L) {
  auto* holder = static_cast<Holder*>(lua_touserdata(L, 1));
  if (holder->binding != nullptr) {
    void* binding = holder->binding;
    // Cleared before destroying, so a second __gc call does nothing and BindingOf sees null.
    holder->binding = nullptr;
    holder->destroy(binding);
  }
  return 0;
}

bool IsMemberKind(CallKind kind) {
  return kind == CallKind::Method || kind == CallKind::Getter || kind == CallKind::Setter;
}

}  // namespace

void* BindingOf(lua_State* L) {
  void* binding = static_cast<Holder*>(lua_touserdata(L, lua_upvalueindex(1)))->binding;
  // Only a function kept alive by another finalizer can outlive its own.
  if (binding == nullptr) throw std::logic_error("bound function called after it was collected");
  return binding;
}

void PushBindingHolder(lua_State* L, void* binding, void (*destroy)(void*)) {
  auto* holder = static_cast<Holder*>(lua_newuserdatauv(L, sizeof(Holder), 0));
  *holder = Holder{binding, destroy};
  // The metatable is made once per Lua state, with the address of kBindingMeta as its registry
  // key.
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kBindingMeta) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, &CollectBinding);
    lua_setfield(L, -2, "__gc");
    lua_pushliteral(L, "zt.binding");
    lua_setfield(L, -2, "__name");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kBindingMeta);
  }
  lua_setmetatable(L, -2);
}

void ThrowArgumentError(lua_State*, const BindingHeader& binding, int position, const TypeMismatch& error) {
  const bool member = IsMemberKind(binding.kind);
  const std::string name = binding.Qualified();
  if (member && position == 1) {
    if (const auto* dead = dynamic_cast<const DestroyedObject*>(&error)) {
      throw DestroyedObject(dead->TypeName() + "." + binding.member);
    }
    throw TypeMismatch("bad self to '" + name + "' (" + error.what() + ")");
  }
  // The assigned value comes second in an instance setter, after self, and first in a static one.
  if ((binding.kind == CallKind::Setter && position == 2) ||
      (binding.kind == CallKind::StaticSetter && position == 1)) {
    throw TypeMismatch("bad value for '" + name + "' (" + error.what() + ")");
  }
  // Self takes position 1 of a member but is not counted for scripts: position 3 of a method shows
  // as #2.
  const int shown = member ? position - 1 : position;
  throw TypeMismatch("bad argument #" + std::to_string(shown) + " to '" + name + "' (" + error.what() + ")");
}

}  // namespace zt::lua::detail
