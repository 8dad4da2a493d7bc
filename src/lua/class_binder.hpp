#pragma once
// Registration of C++ types for Lua, by namespace and class name:
//
//   zt::lua::ClassBinder<Foo>(L, "Zentharo.Util", "Foo")
//       .Static("GetTime", &GetTime)                      // Zentharo.Util.Foo.GetTime()
//       .StaticProperty("Level", &GetLevel, &SetLevel)    // Zentharo.Util.Foo.Level = 2
//       .Constructor<std::string>()                       // Zentharo.Util.Foo.New("x") -> shared_ptr<Foo>
//       .Method("Bar", &Foo::Bar)                         // foo:Bar(1)
//       .Property("Name", &Foo::GetName, &Foo::SetName)   // foo.Name = "y"
//       .Property("count", &Foo::count);                  // a data member, read and write
//
// Static members live on the class table (static properties through its metatable); instance
// members through the metatable shared by every object of the class. Base<B>() makes the
// members of an already registered base class visible on the derived class and lets derived
// objects be passed where a B is expected. ClassBinder<void> registers a static-only class.
// Registering the same class again in the same state adds to the existing tables. A component
// class (derived from platform::Component) given a base is also registered for
// DynamicHandle<Handle<Component>> (dynamic_class.hpp).
//
// Container members (maps, sets, lists: live_container.hpp) reach Lua as live views of the C++
// object, never as copies: StaticProperty(&variable), Property(&T::field) and ReadOnly(&T::field)
// do so on their own (assigning a whole table to the first two replaces the container, checked
// in full first); StaticContainer and Container do it for containers behind an accessor.
#include <lua.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "lua/dynamic_class.hpp"
#include "lua/event.hpp"
#include "lua/invoke.hpp"
#include "lua/live_container.hpp"
#include "lua/object_registry.hpp"
#include "lua/ref.hpp"
#include "platform/engine/object.hpp"

namespace zt::platform {
class Component;
}  // namespace zt::platform

namespace zt::lua {

namespace detail {

struct ClassTables {
  Table cls;
  Table static_getters;
  Table static_setters;
  // Instance side; empty for a static-only class.
  Table methods;
  Table getters;
  Table setters;
};

// The table at the dotted path below the globals, created (and its parents) when missing.
Table OpenNamespace(lua_State* L, std::string_view path);
ClassTables OpenClass(lua_State* L, std::string_view ns, std::string_view name, const void* class_key);
void AddBase(lua_State* L, const ClassTables& derived, const void* derived_key, const void* base_key,
             const char* base_cpp_name, const Caster* caster);

template <class T, class C>
auto MemberGetter(T C::*member) {
  return [member](const C& self) -> T { return self.*member; };
}
template <class T, class C>
auto MemberSetter(T C::*member) {
  return [member](C& self, T value) { self.*member = std::move(value); };
}
template <class V>
auto VariableGetter(V* variable) {
  return [variable]() -> V { return *variable; };
}
template <class V>
auto VariableSetter(V* variable) {
  return [variable](V value) { *variable = std::move(value); };
}

}  // namespace detail

template <class T>
class ClassBinder {
 public:
  ClassBinder(lua_State* L, std::string_view ns, std::string_view name)
      : L_(L), name_(name), tables_(detail::OpenClass(L, ns, name, InstanceKey())) {}

  // A function on the class table.
  template <class F>
  ClassBinder& Static(std::string_view member, F fn) {
    PushFunction(L_, std::move(fn), name_, std::string(member), CallKind::Function);
    tables_.cls.RawSet(member, Ref::Pop(L_));
    return *this;
  }

  // A plain value on the class table.
  template <class V>
  ClassBinder& Constant(std::string_view member, const V& value) {
    tables_.cls.RawSet(member, value);
    return *this;
  }

  // A static property: getter() and optional setter(value), or a pointer to a variable.
  template <class G>
  ClassBinder& StaticProperty(std::string_view member, G getter) {
    if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>) {
      using V = std::remove_pointer_t<G>;
      if constexpr (LiveContainer<V>) {
        return StaticProperty(
            member, [getter, name = Qualified(member)] { return Live<V>::Of(*getter, name); },
            detail::VariableSetter(getter));
      } else {
        return StaticProperty(member, detail::VariableGetter(getter), detail::VariableSetter(getter));
      }
    } else {
      Put(tables_.static_getters, member, std::move(getter), CallKind::StaticGetter);
      return *this;
    }
  }
  template <class G, class S>
  ClassBinder& StaticProperty(std::string_view member, G getter, S setter) {
    Put(tables_.static_getters, member, std::move(getter), CallKind::StaticGetter);
    Put(tables_.static_setters, member, std::move(setter), CallKind::StaticSetter);
    return *this;
  }

  // An instance method: a member function, or a callable taking T& (or const T&) first.
  template <class F>
  ClassBinder& Method(std::string_view member, F fn) {
    static_assert(!std::is_void_v<T>, "a static-only class has no methods");
    Put(tables_.methods, member, std::move(fn), CallKind::Method);
    return *this;
  }

  // A property from one accessor: a data member (read and write; ReadOnly for read only), or a
  // getter alone (const member function or callable taking const T&), read only.
  template <class G>
  ClassBinder& Property(std::string_view member, G getter) {
    static_assert(!std::is_void_v<T>, "a static-only class has no properties");
    if constexpr (std::is_member_object_pointer_v<G>) {
      Put(tables_.getters, member, FieldGetter(member, getter, true), CallKind::Getter);
      Put(tables_.setters, member, detail::MemberSetter(getter), CallKind::Setter);
    } else {
      Put(tables_.getters, member, std::move(getter), CallKind::Getter);
    }
    return *this;
  }
  // A read-write property: getter (const T&) and setter (T&, value).
  template <class G, class S>
  ClassBinder& Property(std::string_view member, G getter, S setter) {
    static_assert(!std::is_void_v<T>, "a static-only class has no properties");
    Put(tables_.getters, member, std::move(getter), CallKind::Getter);
    Put(tables_.setters, member, std::move(setter), CallKind::Setter);
    return *this;
  }
  // A read-only view of a data member.
  template <class V, class C>
  ClassBinder& ReadOnly(std::string_view member, V C::*field) {
    Put(tables_.getters, member, FieldGetter(member, field, false), CallKind::Getter);
    return *this;
  }

  // A live container reached through access() (returning C&, or const C& for a read-only view);
  // the container must outlive the state (a static or a singleton's member).
  template <class F>
  ClassBinder& StaticContainer(std::string_view member, F access) {
    using Result = decltype(access());
    using C = std::remove_cvref_t<Result>;
    static_assert(std::is_lvalue_reference_v<Result> && LiveContainer<C>, "access() must return a container");
    constexpr bool writable = !std::is_const_v<std::remove_reference_t<Result>>;
    Put(
        tables_.static_getters, member,
        [access, name = Qualified(member)] {
          if constexpr (writable) {
            return Live<C>::Of(access(), name);
          } else {
            return Live<C>::ReadOnly(access(), name);
          }
        },
        CallKind::StaticGetter);
    return *this;
  }
  // The same on objects: access(T&) returns the object's container (const C& for read only).
  template <class F>
  ClassBinder& Container(std::string_view member, F access) {
    static_assert(!std::is_void_v<T>, "a static-only class has no properties");
    using Result = decltype(access(std::declval<T&>()));
    using C = std::remove_cvref_t<Result>;
    static_assert(std::is_lvalue_reference_v<Result> && LiveContainer<C>, "access() must return a container");
    constexpr bool writable = !std::is_const_v<std::remove_reference_t<Result>>;
    Put(
        tables_.getters, member,
        [access, name = Qualified(member)](lua_State* L, const T&) {
          return Live<C>::template Through<T>(L, 1, access, name, writable);
        },
        CallKind::Getter);
    return *this;
  }

  // "New": builds the object with std::make_shared<T>(args...).
  template <class... A>
  ClassBinder& Constructor() {
    static_assert(!std::is_void_v<T>, "a static-only class has no constructor");
    return Static("New", [](A... args) { return std::make_shared<T>(std::move(args)...); });
  }

  // Members of the registered base class B, and derived objects accepted as B.
  template <class B>
  ClassBinder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
    detail::AddBase(L_, tables_, ClassKey<T>(), ClassKey<B>(), typeid(B).name(), &detail::kCaster<T, B>);
    // Components reach scripts as their own class wherever they are handed out as components.
    if constexpr (std::is_base_of_v<platform::Component, T>)
      RegisterDynamicHandleClass<platform::Handle<platform::Component>, T>(L_);
    return *this;
  }

  // A static event that scripts join with Class.Name("+", fn) and leave with Class.Name("-", fn).
  // The event must outlive the state (a static or singleton member).
  template <class... A>
  ClassBinder& StaticEvent(std::string_view member, Event<A...>& event) {
    return Static(member, [&event](std::string_view op, Function fn) { event.Dispatch(op, std::move(fn)); });
  }
  // The same on objects: obj:Name("+", fn).
  template <class C, class... A>
  ClassBinder& InstanceEvent(std::string_view member, Event<A...> C::*event) {
    return Method(member, [event](C& self, std::string_view op, Function fn) {
      (self.*event).Dispatch(op, std::move(fn));
    });
  }

  // Objects pushed as Dynamic<B> (dynamic_class.hpp) that are of this class reach Lua as this
  // class; bind a base before the classes derived from it.
  template <class B>
  ClassBinder& DynamicBase() {
    static_assert(!std::is_void_v<T>, "a static-only class has no objects");
    RegisterDynamicClass<B, T>(L_);
    return *this;
  }

  // The same for engine objects pushed as DynamicHandle<H> (H: a handle to a base of this class).
  // Component classes given a base need not call it: Base registers them.
  template <class H>
  ClassBinder& DynamicHandleBase() {
    static_assert(!std::is_void_v<T>, "a static-only class has no objects");
    RegisterDynamicHandleClass<H, T>(L_);
    return *this;
  }

  const Table& ClassTable() const { return tables_.cls; }

 private:
  static const void* InstanceKey() {
    if constexpr (std::is_void_v<T>) {
      return nullptr;
    } else {
      return ClassKey<T>();
    }
  }

  std::string Qualified(std::string_view member) const { return name_ + "." + std::string(member); }

  // The getter of a data member: a live view for containers (owned by the object at stack
  // index 1, self), else a copy of the value.
  template <class V, class C>
  auto FieldGetter(std::string_view member, V C::*field, bool writable) {
    if constexpr (LiveContainer<V>) {
      return [field, writable, name = Qualified(member)](lua_State* L, const C&) {
        return Live<V>::Member(L, 1, field, name, writable);
      };
    } else {
      (void)member, (void)writable;
      return detail::MemberGetter(field);
    }
  }

  template <class F>
  void Put(const Table& table, std::string_view member, F fn, CallKind kind) {
    PushFunction(L_, std::move(fn), name_, std::string(member), kind);
    table.RawSet(member, Ref::Pop(L_));
  }

  lua_State* L_;
  std::string name_;
  detail::ClassTables tables_;
};

// The C++ class (its ClassKey) of the bound class table at `index`, or nullptr for any other
// value: scripts name classes by their tables (Engine.UI.GButton).
const void* ClassKeyOfTable(lua_State* L, int index);

// An enum as a table of integers at namespace level: Zentharo.LogLevel.Info == 3.
class EnumBinder {
 public:
  EnumBinder(lua_State* L, std::string_view ns, std::string_view name);

  template <class E>
  EnumBinder& Value(std::string_view name, E value) {
    static_assert(std::is_enum_v<E> || std::is_integral_v<E>, "enum values are integers");
    table_.RawSet(name, value);
    return *this;
  }

  const Table& EnumTable() const { return table_; }

 private:
  Table table_;
};

}  // namespace zt::lua
