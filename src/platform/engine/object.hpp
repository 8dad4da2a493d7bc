#pragma once
// The base of every scene object and component, and the handle through which other code reaches
// them. A handle reads as dead (Get() == nullptr) from the moment its target is destroyed, so a
// destroyed object can never be followed through a stale pointer: the engine's "destroyed equals
// null". The memory of a destroyed object is released later, at a safe point of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace zt::platform {

namespace detail {
// Shared between an object and all handles to it; outlives the object.
struct Liveness {
  bool alive = true;
  std::int64_t instanceId = 0;
};
}  // namespace detail

// Thrown when code follows a handle whose target is gone.
class DeadHandleError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class EngineObject {
 public:
  EngineObject();
  virtual ~EngineObject();
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  // Unique, non-zero, never reused within one engine.
  std::int64_t InstanceId() const { return life_->instanceId; }
  bool IsAlive() const { return life_->alive; }
  // The type name without namespaces, e.g. "LuaBehaviour"; used in logs and the call trace.
  virtual std::string TypeName() const;

 protected:
  // Marks the object dead; every handle reads nullptr from now on.
  void MarkDestroyed() { life_->alive = false; }

 private:
  template <class T>
  friend class Handle;
  std::shared_ptr<detail::Liveness> life_;
};

// A weak, checked reference to an engine object.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  // A handle to a live object (or an empty handle for nullptr).
  explicit Handle(T* object) : ptr_(object) {
    if (object) life_ = static_cast<const EngineObject*>(object)->life_;
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
      : life_(other.life_), ptr_(other.ptr_) {}

  // The object, or nullptr once it has been destroyed (or for an empty handle).
  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  // True for a handle that never pointed at anything.
  bool Empty() const { return life_ == nullptr; }
  // The id of the target, kept after destruction (0 for an empty handle).
  std::int64_t InstanceId() const { return life_ ? life_->instanceId : 0; }

  // Two handles are equal when they name the same object (dead or alive).
  template <class U>
  bool operator==(const Handle<U>& other) const {
    return life_ == other.life_;
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <class U>
  bool operator<(const Handle<U>& other) const {
    return InstanceId() < other.InstanceId();
  }

 private:
  template <class U>
  friend class Handle;
  template <class U, class V>
  friend Handle<U> HandleCast(const Handle<V>&);

  T& Checked() const {
    T* object = Get();
    if (!object)
      throw DeadHandleError(Empty() ? "use of an empty engine object handle"
                                    : "use of a destroyed engine object (instance " +
                                          std::to_string(InstanceId()) + ")");
    return *object;
  }

  std::shared_ptr<const detail::Liveness> life_;
  T* ptr_ = nullptr;
};

// A handle to a live object of a known type.
template <class T>
Handle<T> HandleOf(T* object) {
  return Handle<T>(object);
}
template <class T>
Handle<T> HandleOf(T& object) {
  return Handle<T>(&object);
}

// Down-cast; an empty handle when the target is dead or of another type.
template <class U, class V>
Handle<U> HandleCast(const Handle<V>& handle) {
  Handle<U> out;
  if (V* object = handle.Get()) {
    if (U* cast = dynamic_cast<U*>(object)) {
      out.life_ = handle.life_;
      out.ptr_ = cast;
    }
  }
  return out;
}

// The printable type name of a C++ type without its namespaces.
std::string ShortTypeName(const std::type_info& type);

}  // namespace zt::platform

template <class T>
struct std::hash<zt::platform::Handle<T>> {
  std::size_t operator()(const zt::platform::Handle<T>& h) const noexcept {
    return std::hash<std::int64_t>{}(h.InstanceId());
  }
};
