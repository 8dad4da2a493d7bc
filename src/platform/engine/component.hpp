#pragma once
// The base of every behaviour on a scene object. The engine calls the virtual callbacks:
//   Awake        once, inside AddComponent (or, for a component added asleep, when its object
//                wakes it; until then it gets no callbacks and reads as not active and enabled)
//   OnEnable     whenever the component becomes enabled on an object active in the hierarchy
//                (after Awake in AddComponent, on SetEnabled(true), on activation of its object or
//                an ancestor); each call stamps an engine-wide rising activation number
//   OnDisable    on the reverse, and before OnDestroy of an enabled component (shutdown too)
//   Start        once, before the component's first fixed step or update (deferred while disabled)
//   FixedUpdate / Update / LateUpdate   every fixed step / frame, while enabled and the object is
//                active in the hierarchy
//   OnGUI        once per frame in the GUI pass, after late update, on the same components
//   OnDestroy    once, when the component (or its object) is destroyed
//   OnApplicationFocus / OnApplicationPause   on focus and pause changes
//   OnApplicationQuit   once, when the engine shuts down, before anything is destroyed
// An exception escaping a callback is logged on the engine console and the engine goes on.
//
// A component also hosts routines (routine.hpp) and named operations, which are the targets of
// delayed invocation (Invoke) and of messages sent to its object (send_message.hpp).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace zt::platform {

class GameObject;

class Component : public EngineObject {
 public:
  // A named operation receives the message text (empty for a delayed invocation).
  using Operation = std::function<void(const std::string& text)>;

  Component();
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  GameObject& Owner() const;
  Handle<GameObject> OwnerHandle() const;
  // The object while this component is alive (a live component's object is alive), else null.
  GameObject* LiveOwner() const { return IsAlive() ? owner_ : nullptr; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy: the component gets frame calls.
  bool IsActiveAndEnabled() const;
  bool Started() const { return started_; }
  // Awake has run (or is running).
  bool Awakened() const { return awake_; }
  // The engine's activation number stamped by the latest OnEnable (0 before the first).
  std::uint64_t ActivationNumber() const { return activation_; }

  // Starts a routine hosted by this component; its first step runs inside this call. On a host
  // whose object is inactive nothing starts: an error is logged and the handle reads not running.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one routine of this component (a finished or foreign routine is ignored).
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  // Named operations. `operation` is callable with no arguments or with the message text.
  template <class F>
  void RegisterOperation(std::string name, F operation) {
    if constexpr (std::is_invocable_v<F&, const std::string&>) {
      operations_[std::move(name)] = Operation(std::move(operation));
    } else {
      static_assert(std::is_invocable_v<F&>, "an operation takes no arguments or the message text");
      operations_[std::move(name)] = [op = std::move(operation)](const std::string&) mutable { op(); };
    }
  }
  void UnregisterOperation(std::string_view name);
  bool HasOperation(std::string_view name) const;
  // Runs the operation now; false (and nothing runs) when it is not registered.
  bool CallOperation(std::string_view name, const std::string& text = {});

  // Delayed invocation of a named operation after `seconds` of scaled time. A delay of 0 or less
  // fires at the next frame whatever the time scale. The operation is looked up when it fires.
  void Invoke(std::string name, double seconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  // Shortcuts to the owner's components.
  template <class T>
  Handle<T> GetComponent() const;
  template <class T, class... Args>
  Handle<T> AddComponent(Args&&... args);

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;

  // Delivers OnEnable or OnDisable when the component's live state differs from what it was told.
  void RefreshEnabled();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool destroying_ = false;
  bool enableNotified_ = false;  // OnEnable delivered and not yet matched by OnDisable
  std::uint64_t activation_ = 0;
  std::map<std::string, Operation, std::less<>> operations_;
};

}  // namespace zt::platform
