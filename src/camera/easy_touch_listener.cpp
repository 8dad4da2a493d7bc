/*
 * Builds the bridge object on first use and shares it through one static handle, until Destroy
 * removes it and the next request starts over.
 */
#include "camera/easy_touch_listener.hpp"

#include "platform/core/call_trace.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace zt::camera {

platform::Handle<EasyTouchListener> EasyTouchListener::Instance() {
  if (!instance_) {
    auto object = platform::GameObject::Create(kObjectName);
    platform::DontDestroyOnLoad(*object);
    instance_ = object->AddComponent<EasyTouchListener>();
  }
  return instance_;
}

void EasyTouchListener::Destroy() {
  platform::Trace().Record("camera", "EasyTouchListener.Destroy");
  EasyTouchListener* bridge = instance_.Get();
  // Cleared before the object goes, so nothing run by its destruction can reach the dying bridge.
  instance_ = {};
  if (bridge != nullptr) platform::DestroyImmediate(bridge->Owner());
}

}  // namespace zt::camera
