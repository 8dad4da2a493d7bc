#pragma once
// Objects of a class hierarchy pushed as their own bound class: a Dynamic<Base> reaches Lua as the
// most derived class registered for Base (a button child of a component is a GButton, not a
// GObject). Each class is registered where it is bound:
//
//   zt::lua::ClassBinder<GButton>(L, "Engine.UI", "GButton").Base<GComponent>().Dynamic<GObject>();
//
// Classes are tried newest first, so register a base before the classes derived from it; an
// object of no registered class is pushed as Base. Reading a Dynamic<Base> reads a shared Base.
//
// Engine objects held by handle work alike: a DynamicHandle<H> reaches Lua as the most derived
// class registered with RegisterDynamicHandleClass<H, Derived> or .DynamicHandleBase<H>() (a
// class not bound in the state is passed over). Every component class bound with a base is
// registered for Handle<Component> by ClassBinder::Base.
#include <lua.hpp>

#include <memory>
#include <utility>

#include "lua/object.hpp"

namespace zt::lua {

template <class Base>
struct Dynamic {
  std::shared_ptr<Base> object;
};

namespace detail {

struct DynamicPusher {
  // Pushes the object (a std::shared_ptr<Base>) as the registered class and answers true, or
  // pushes nothing and answers false when it is not of that class.
  bool (*push)(lua_State* L, const void* sharedBase);
};

template <class Base, class Derived>
bool PushAs(lua_State* L, const void* sharedBase) {
  const auto& object = *static_cast<const std::shared_ptr<Base>*>(sharedBase);
  auto derived = std::dynamic_pointer_cast<Derived>(object);
  if (!derived) return false;
  Stack<std::shared_ptr<Derived>>::Push(L, derived);
  return true;
}

template <class Base, class Derived>
inline constexpr DynamicPusher kDynamicPusher{&PushAs<Base, Derived>};

void AddDynamicClass(lua_State* L, const void* baseKey, const DynamicPusher* pusher);
// False (nothing pushed) when no registered class fits.
bool PushDynamic(lua_State* L, const void* baseKey, const void* sharedBase);

}  // namespace detail

// Objects pushed as Dynamic<Base> that are of Derived reach Lua as Derived from now on (in `L`).
template <class Base, class Derived>
void RegisterDynamicClass(lua_State* L) {
  static_assert(std::is_base_of_v<Base, Derived>, "a dynamic class derives from its base");
  detail::AddDynamicClass(L, ClassKey<Base>(), &detail::kDynamicPusher<Base, Derived>);
}

template <EngineHandle H>
struct DynamicHandle {
  H handle;
};

namespace detail {

// Hd<Base> -> Hd<Derived>.
template <class H, class Derived>
struct RebindHandle;
template <template <class> class Hd, class Base, class Derived>
struct RebindHandle<Hd<Base>, Derived> {
  using type = Hd<Derived>;
};

bool IsClassBound(lua_State* L, const void* classKey);

template <class H, class Derived>
bool PushHandleAs(lua_State* L, const void* handle) {
  auto* derived = dynamic_cast<Derived*>(static_cast<const H*>(handle)->Get());
  if (derived == nullptr || !IsClassBound(L, ClassKey<Derived>())) return false;
  using DerivedHandle = typename RebindHandle<H, Derived>::type;
  Stack<DerivedHandle>::Push(L, DerivedHandle(derived));
  return true;
}

template <class H, class Derived>
inline constexpr DynamicPusher kDynamicHandlePusher{&PushHandleAs<H, Derived>};

}  // namespace detail

// Objects pushed as DynamicHandle<H> that are of Derived reach Lua as Derived from now on (in `L`).
template <EngineHandle H, class Derived>
void RegisterDynamicHandleClass(lua_State* L) {
  static_assert(std::is_base_of_v<HandleTarget<H>, Derived>, "a dynamic class derives from its base");
  detail::AddDynamicClass(L, ClassKey<H>(), &detail::kDynamicHandlePusher<H, Derived>);
}

template <EngineHandle H>
struct Stack<DynamicHandle<H>> {
  static void Push(lua_State* L, const DynamicHandle<H>& value) {
    if (value.handle.Get() != nullptr && detail::PushDynamic(L, ClassKey<H>(), &value.handle)) return;
    Stack<H>::Push(L, value.handle);
  }
  static DynamicHandle<H> Get(lua_State* L, int index) { return {Stack<H>::Get(L, index)}; }
};

template <class Base>
struct Stack<Dynamic<Base>> {
  static void Push(lua_State* L, const Dynamic<Base>& value) {
    if (value.object && detail::PushDynamic(L, ClassKey<Base>(), &value.object)) return;
    Stack<std::shared_ptr<Base>>::Push(L, value.object);
  }
  static Dynamic<Base> Get(lua_State* L, int index) { return {Stack<std::shared_ptr<Base>>::Get(L, index)}; }
};

}  // namespace zt::lua
