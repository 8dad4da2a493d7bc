/*
 * Keeps one handler component alive in the scene, creating its object on demand and dropping it on
 * Dispose.
 */
#include "sdk/sdk_event_handler.hpp"

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

namespace zt::sdk {

platform::Handle<ZentharoSDKEventHandler> ZentharoSDKEventHandler::Instance() {
  if (!mInstance)
    mInstance = platform::GameObject::Create(kObjectName)->AddComponent<ZentharoSDKEventHandler>();
  // Logged on every call, also when an existing handler is returned.
  platform::Console().Log("ZentharoSDKEventHandle 实例化");
  return mInstance;
}

void ZentharoSDKEventHandler::Dispose() {
  platform::Trace().Record("sdk", "ZentharoSDKEventHandler.Dispose");
  // Only the registered handler clears the shared handle; disposing of another one leaves it in
  // place. The object is destroyed last because this component goes with it.
  if (mInstance.Get() == this) mInstance = {};
  platform::DestroyImmediate(Owner());
}

}  // namespace zt::sdk
