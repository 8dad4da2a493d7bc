/*
 * Implements the enable state of a component and its access to the engine's routines and delayed
 * invocations. SetEnabled leads to RefreshEnabled, which compares the live state with the last one
 * announced and delivers OnEnable or OnDisable on a change. Starting a routine or an invocation
 * needs a live component and a current engine, while stopping, cancelling and querying do nothing
 * or answer false without an engine.
 */
#include "platform/engine/component.hpp"

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::platform {

Component::Component() = default;
Component::~Component() = default;

GameObject& Component::Owner() const {
  // The owner is null during construction, so a derived constructor that calls Owner() ends up
  // here.
  if (!owner_) throw std::logic_error(TypeName() + " is not attached to a scene object");
  return *owner_;
}

Handle<GameObject> Component::OwnerHandle() const {
  return HandleOf(owner_);
}

bool Component::IsActiveAndEnabled() const {
  return IsAlive() && awake_ && enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshEnabled();
}

void Component::RefreshEnabled() {
  // A component being destroyed counts as not live even while enabled, so a refresh then delivers
  // the outstanding OnDisable.
  bool live = IsActiveAndEnabled() && !destroying_;
  // Keeps the callbacks paired: disabling a component whose object is already inactive changes
  // nothing here and sends no second OnDisable.
  if (live == enableNotified_) return;
  // Set before the callback because the callback may call SetEnabled. If OnEnable disables its own
  // component, the nested refresh must see true here to deliver OnDisable.
  enableNotified_ = live;
  std::string context = (owner_ ? owner_->Name() + "." : std::string()) + TypeName();
  if (live) {
    // Stamped first, so OnEnable already reads its new number.
    activation_ = owner_->OwnerScene().OwnerEngine().NextActivationNumber();
    RunGuarded(context + ".OnEnable", [this] { OnEnable(); });
  } else {
    RunGuarded(context + ".OnDisable", [this] { OnDisable(); });
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsAlive()) throw DeadHandleError("StartRoutine on a destroyed " + TypeName());
  // An inactive or missing object is logged and the caller goes on, unlike a destroyed component,
  // which throws.
  if (!owner_ || !owner_->ActiveInHierarchy()) {
    Console().LogError("Coroutine couldn't be started because the game object '" +
                       (owner_ ? owner_->Name() : std::string()) + "' is inactive!");
    return RoutineHandle(std::make_shared<detail::RoutineState>(detail::RoutineState{0, true}));
  }
  Engine& engine = Engine::Current();
  return engine.GetRoutines().Start(*this, std::move(routine), engine.Now());
}

void Component::StopRoutine(const RoutineHandle& routine) {
  if (auto* engine = Engine::CurrentOrNull()) engine->GetRoutines().Stop(*this, routine);
}

void Component::StopAllRoutines() {
  auto* engine = Engine::CurrentOrNull();
  if (!engine) return;
  Trace().Record("engine", "Component.StopAllRoutines",
                 (owner_ ? owner_->Name() + "." : std::string()) + TypeName());
  engine->GetRoutines().StopAll(*this);
}

void Component::UnregisterOperation(std::string_view name) {
  // The map's transparent comparator finds a string_view without building a string; erasing by
  // iterator keeps it so.
  if (auto it = operations_.find(name); it != operations_.end()) operations_.erase(it);
}

bool Component::HasOperation(std::string_view name) const {
  return operations_.find(name) != operations_.end();
}

bool Component::CallOperation(std::string_view name, const std::string& text) {
  auto it = operations_.find(name);
  if (it == operations_.end()) return false;
  // As a copy runs, changes a callable makes to its own captured values do not last to the next
  // call.
  Operation op = it->second;  // the operation may unregister itself
  op(text);
  return true;
}

void Component::Invoke(std::string name, double seconds) {
  if (!IsAlive()) throw DeadHandleError("Invoke on a destroyed " + TypeName());
  Engine& engine = Engine::Current();
  engine.GetInvokes().Schedule(*this, std::move(name), seconds, engine.Now());
}

void Component::CancelInvoke() {
  if (auto* engine = Engine::CurrentOrNull()) engine->GetInvokes().Cancel(*this);
}

void Component::CancelInvoke(std::string_view name) {
  // An empty name cancels nothing; the overload without a name is the one that cancels all.
  if (name.empty()) return;
  if (auto* engine = Engine::CurrentOrNull()) engine->GetInvokes().Cancel(*this, name);
}

bool Component::IsInvoking() const {
  auto* engine = Engine::CurrentOrNull();
  return engine && engine->GetInvokes().IsInvoking(*this);
}

bool Component::IsInvoking(std::string_view name) const {
  auto* engine = Engine::CurrentOrNull();
  return !name.empty() && engine && engine->GetInvokes().IsInvoking(*this, name);
}

}  // namespace zt::platform
