/*
 * Gives components cached access to their owner, immediate or delayed destruction, and destroy and
 * quit notifications. The quit flag and the two static events are shared by the whole process;
 * once the flag is set, Delete does nothing.
 */
#include "util/k_behaviour.hpp"

#include "logging/log.hpp"
#include "platform/engine/scene.hpp"

namespace zt::util {
namespace {

constexpr const char* kDeleteOperation = "KBehaviour.DeleteOwner";

// Carries a delayed destroy on the object itself, so the timer does not end with the component
// that asked for it.
class DelayedOwnerDestroy : public platform::Component {
 public:
  void Awake() override {
    RegisterOperation(kDeleteOperation, [this] { platform::Destroy(Owner()); });
  }
};

}  // namespace

platform::Transform& KBehaviour::CachedTransform() {
  if (cachedTransform_ == nullptr) cachedTransform_ = &Owner().GetTransform();
  return *cachedTransform_;
}

platform::GameObject& KBehaviour::CachedGameObject() {
  if (cachedGameObject_ == nullptr) cachedGameObject_ = &Owner();
  return *cachedGameObject_;
}

void KBehaviour::Delete(float time) {
  if (isApplicationQuited_) return;
  if (time <= 0.0f) {
    platform::Destroy(Owner());
    return;
  }
  // Invoke refers to the operation by name, so it must use the same constant that Awake registers.
  Owner().AddComponent<DelayedOwnerDestroy>().Get()->Invoke(kDeleteOperation, time);
}

void KBehaviour::DeleteSelf() {
  platform::Destroy(*this);
}

CallbackList<KBehaviour&>& KBehaviour::StaticDestroyEvent() {
  static CallbackList<KBehaviour&> event;
  return event;
}

CallbackList<>& KBehaviour::ApplicationQuitEvent() {
  static CallbackList<> event;
  return event;
}

void KBehaviour::OnApplicationQuit() {
  if (!isApplicationQuited_) logging::Log::Info("OnApplicationQuit!");
  // Set before raising, so subscribers already see the quit state and their Delete calls do
  // nothing.
  isApplicationQuited_ = true;
  ApplicationQuitEvent().Raise();
}

void KBehaviour::OnDestroy() {
  // Set first, so handlers of both events see IsDestroyed() as true.
  isDestroyed_ = true;
  DestroyEvent.Raise(*this);
  StaticDestroyEvent().Raise(*this);
}

void KBehaviour::ResetStaticStateForTesting() {
  isApplicationQuited_ = false;
  StaticDestroyEvent().Clear();
  ApplicationQuitEvent().Clear();
}

}  // namespace zt::util
