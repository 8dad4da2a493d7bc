/*
 * Finds the main camera by walking the scene's components afresh on each call, with no cached
 * result, and creates objects whose camera carries the tag this search looks for.
 */
#include "platform/scene/camera.hpp"

#include "platform/engine/engine.hpp"

namespace zt::platform {

Handle<Camera> Camera::Main() {
  for (const auto& component : Engine::Current().GetScene().AllComponents()) {
    auto camera = HandleCast<Camera>(component);
    if (camera && camera->Enabled() && camera->Owner().ActiveInHierarchy() && camera->Tag() == kMainCameraTag)
      return camera;
  }
  return {};
}

Handle<Camera> CreateMainCamera(std::string name) {
  auto object = GameObject::Create(std::move(name));
  auto camera = object->AddComponent<Camera>();
  camera->SetTag(kMainCameraTag);
  return camera;
}

}  // namespace zt::platform
