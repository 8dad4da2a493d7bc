#pragma once
// Bound objects: a full userdata holding a handle to a C++ object, with the metatable of the
// object's registered class (ClassBinder). Handles that can tell when their object is gone:
//   - engine handles: any copyable type with `T* Get() const` that returns nullptr once the
//     object is destroyed (zt::platform::Handle<T>);
//   - std::shared_ptr<T> (Lua shares ownership) and std::weak_ptr<T> (Lua only observes).
// A null or dead handle is pushed as nil. Reading a bound object:
//   T& / const T&       the live object, or TypeMismatch ("<Type>: object has been destroyed")
//   T*                  the object, or nullptr for nil and for a destroyed object
//   std::shared_ptr<T>  from a shared_ptr or weak_ptr box (nullptr for nil or expired)
//   the engine handle   from a box holding that handle type, or, when the handle can be made
//                       from a pointer, from any object of that class or a derived one
#include <lua.hpp>

#include <concepts>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "lua/stack.hpp"

namespace zt::lua {

namespace detail {
template <class T>
inline constexpr char kClassKeyOf = 0;
}  // namespace detail

// The per-type key of a bound class (its metatable sits in the registry under this address).
template <class T>
const void* ClassKey() {
  return &detail::kClassKeyOf<std::remove_cv_t<T>>;
}

// A dead object was read where a live one is required.
class DestroyedObject : public TypeMismatch {
 public:
  explicit DestroyedObject(std::string type_name)
      : TypeMismatch(type_name + ": object has been destroyed"), type_name_(std::move(type_name)) {}
  const std::string& TypeName() const { return type_name_; }

 private:
  std::string type_name_;
};

template <class H>
concept EngineHandle = std::copy_constructible<H> && requires(const H& handle) {
  { handle.Get() } -> std::convertible_to<const volatile void*>;
  requires std::is_pointer_v<decltype(handle.Get())>;
  requires std::is_class_v<std::remove_pointer_t<decltype(handle.Get())>>;
};

template <EngineHandle H>
using HandleTarget = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<const H&>().Get())>>;

namespace detail {

struct BoxHeader {
  void* (*get)(const BoxHeader*);                    // the object, nullptr when dead
  std::shared_ptr<void> (*owner)(const BoxHeader*);  // owning pointer, for shared/weak boxes
  void (*destroy)(BoxHeader*);
  const void* class_key;   // class whose metatable the box carries
  const void* handle_key;  // ClassKey of the handle type, to read the handle back
};

// The userdata holds the header, then the handle at HandleOffset<H>.
template <class H>
inline constexpr std::size_t kHandleOffset = (sizeof(BoxHeader) + alignof(H) - 1) / alignof(H) * alignof(H);

template <class H>
H& HandleOf(const BoxHeader* header) {
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<BoxHeader*>(header));
  return *std::launder(reinterpret_cast<H*>(bytes + kHandleOffset<H>));
}

template <class H>
struct BoxOps;

template <class T>
struct BoxOps<std::shared_ptr<T>> {
  using Target = std::remove_cv_t<T>;
  static void* Object(const std::shared_ptr<T>& handle) { return const_cast<Target*>(handle.get()); }
  static void* Get(const BoxHeader* h) { return Object(HandleOf<std::shared_ptr<T>>(h)); }
  static std::shared_ptr<void> Owner(const BoxHeader* h) {
    return std::const_pointer_cast<Target>(HandleOf<std::shared_ptr<T>>(h));
  }
  static bool Null(const std::shared_ptr<T>& handle) { return handle == nullptr; }
};

template <class T>
struct BoxOps<std::weak_ptr<T>> {
  using Target = std::remove_cv_t<T>;
  static void* Object(const std::weak_ptr<T>& handle) { return const_cast<Target*>(handle.lock().get()); }
  static void* Get(const BoxHeader* h) { return Object(HandleOf<std::weak_ptr<T>>(h)); }
  static std::shared_ptr<void> Owner(const BoxHeader* h) {
    return std::const_pointer_cast<Target>(HandleOf<std::weak_ptr<T>>(h).lock());
  }
  static bool Null(const std::weak_ptr<T>& handle) { return handle.expired(); }
};

template <EngineHandle H>
struct BoxOps<H> {
  using Target = HandleTarget<H>;
  static void* Object(const H& handle) { return const_cast<Target*>(handle.Get()); }
  static void* Get(const BoxHeader* h) { return Object(HandleOf<H>(h)); }
  static std::shared_ptr<void> Owner(const BoxHeader*) { return nullptr; }
  static bool Null(const H& handle) { return handle.Get() == nullptr; }
};

template <class H>
void DestroyBox(BoxHeader* h) {
  HandleOf<H>(h).~H();
}

// Pushes the metatable registered for `class_key`; false (nothing pushed) when there is none.
bool PushClassMetatable(lua_State* L, const void* class_key);
[[noreturn]] void ThrowNotRegistered(const char* cpp_name);
// The box at `index`, or nullptr when the value is not a kit object.
BoxHeader* ToBox(lua_State* L, int index);
// Registered Lua name of a class, or `fallback`.
std::string ClassName(lua_State* L, const void* class_key, const char* fallback);

// The object at `index` as the class `want` (or a base of it): nullptr when dead.
// Throws TypeMismatch when the value is no object of that class.
void* ObjectAs(lua_State* L, int index, const void* want, const char* cpp_name, BoxHeader** box_out);
// Same, but a dead object throws DestroyedObject naming its class.
void* LiveObjectAs(lua_State* L, int index, const void* want, const char* cpp_name);

// Objects keep their identity: pushing the same live object with the same handle type again
// gives the same userdata (a weak cache per state), so scripts can use objects as table keys.
bool PushCached(lua_State* L, const void* object, const void* class_key, const void* handle_key);
void RememberTop(lua_State* L, const void* object);

template <class H>
void PushBox(lua_State* L, const H& handle) {
  using Ops = BoxOps<H>;
  using Target = typename Ops::Target;
  if (Ops::Null(handle)) {
    lua_pushnil(L);
    return;
  }
  EnsureStack(L, 5);
  const void* object = Ops::Object(handle);
  if (PushCached(L, object, ClassKey<Target>(), ClassKey<H>())) return;
  if (!PushClassMetatable(L, ClassKey<Target>())) ThrowNotRegistered(typeid(Target).name());
  // Lua aligns userdata for its own largest scalar type; handles need no more than that.
  static_assert(alignof(H) <= alignof(lua_Integer) && alignof(H) <= alignof(void*));
  auto* memory = static_cast<unsigned char*>(lua_newuserdatauv(L, kHandleOffset<H> + sizeof(H), 0));
  new (memory + kHandleOffset<H>) H(handle);
  new (memory) BoxHeader{&Ops::Get, &Ops::Owner, &DestroyBox<H>, ClassKey<Target>(), ClassKey<H>()};
  lua_rotate(L, -2, 1);  // userdata below its metatable
  lua_setmetatable(L, -2);
  RememberTop(L, object);
}

template <class T>
inline constexpr bool kIsSharedOrWeak = false;
template <class T>
inline constexpr bool kIsSharedOrWeak<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool kIsSharedOrWeak<std::weak_ptr<T>> = true;

}  // namespace detail

template <class T>
struct Stack<std::shared_ptr<T>> {
  using Target = std::remove_cv_t<T>;
  static void Push(lua_State* L, const std::shared_ptr<T>& object) { detail::PushBox(L, object); }
  static std::shared_ptr<T> Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return nullptr;
    detail::BoxHeader* box = nullptr;
    void* object = detail::ObjectAs(L, index, ClassKey<Target>(), typeid(Target).name(), &box);
    if (object == nullptr) return nullptr;
    std::shared_ptr<void> owner = box->owner(box);
    if (owner == nullptr) throw TypeMismatch(detail::TypeNameAt(L, index) + " is not shared (engine object)");
    return std::shared_ptr<T>(std::move(owner), static_cast<Target*>(object));
  }
};

template <class T>
struct Stack<std::weak_ptr<T>> {
  static void Push(lua_State* L, const std::weak_ptr<T>& object) { detail::PushBox(L, object); }
  static std::weak_ptr<T> Get(lua_State* L, int index) { return Stack<std::shared_ptr<T>>::Get(L, index); }
};

template <EngineHandle H>
requires(!detail::kIsSharedOrWeak<H>) && (!std::derived_from<H, Ref>)struct Stack<H> {
  using Target = HandleTarget<H>;
  static void Push(lua_State* L, const H& handle) { detail::PushBox(L, handle); }
  static H Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return H{};
    detail::BoxHeader* box = detail::ToBox(L, index);
    if (box != nullptr && box->handle_key == ClassKey<H>()) {
      // A finalized box (still reachable from another finalizer) has released its handle.
      return box->destroy != nullptr ? detail::HandleOf<H>(box) : H{};
    }
    if constexpr (std::is_constructible_v<H, Target*>) {
      // Another handle type (a derived class's): a new handle from the object, empty when dead.
      auto* object = static_cast<Target*>(
          detail::ObjectAs(L, index, ClassKey<Target>(), typeid(Target).name(), nullptr));
      return object != nullptr ? H(object) : H{};
    } else {
      detail::ThrowExpected(L, index, detail::ClassName(L, ClassKey<Target>(), typeid(Target).name()));
    }
  }
};

// Pointers to bound objects can be read (nil and destroyed objects give nullptr) but not pushed:
// a raw pointer cannot tell Lua when its object dies, so return a handle or a shared_ptr.
template <class T>
requires std::is_class_v<T> &&(!HasStack<std::remove_cv_t<T>>)struct Stack<T*> {
  using Target = std::remove_cv_t<T>;
  static T* Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return nullptr;
    return static_cast<T*>(detail::ObjectAs(L, index, ClassKey<Target>(), typeid(Target).name(), nullptr));
  }
};

}  // namespace zt::lua
