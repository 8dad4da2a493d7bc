#pragma once
// KBehaviour: a component base with cached accessors, destroy events and an application-quit
// flag shared by all of them.
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "util/callback_list.hpp"

namespace zt::util {

class KBehaviour : public platform::Component {
 public:
  platform::Transform& CachedTransform();
  platform::GameObject& CachedGameObject();

  bool IsDestroyed() const { return isDestroyed_; }
  static bool IsApplicationQuited() { return isApplicationQuited_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float value) { timeScale_ = value; }

  void Delete() { Delete(0.0f); }
  // Destroys the scene object after `time` seconds of scaled time; nothing once quitting.
  virtual void Delete(float time);
  // Destroys this component only; the scene object stays.
  void DeleteSelf();

  // Raised with the component when it is destroyed: DestroyEvent first, then StaticDestroyEvent.
  CallbackList<KBehaviour&> DestroyEvent;
  static CallbackList<KBehaviour&>& StaticDestroyEvent();
  static CallbackList<>& ApplicationQuitEvent();

  // The engine's quit notification: logs "OnApplicationQuit!" the first time, sets the quit
  // flag and raises ApplicationQuitEvent (every time).
  virtual void OnApplicationQuit();

  // For tests: a process that has not started quitting, with no static subscribers.
  static void ResetStaticStateForTesting();

  void OnDestroy() override;

 private:
  platform::Transform* cachedTransform_ = nullptr;
  platform::GameObject* cachedGameObject_ = nullptr;
  bool isDestroyed_ = false;
  float timeScale_ = 1.0f;
  static inline bool isApplicationQuited_ = false;
};

}  // namespace zt::util
