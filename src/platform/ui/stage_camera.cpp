/*
 * Looks the camera up afresh by its object name under the current stage, giving an empty handle
 * when stage or child is missing, and holds the process-wide toolkit hooks.
 */
#include "platform/ui/stage_camera.hpp"

#include "platform/ui/hooks.hpp"
#include "platform/ui/stage.hpp"

namespace zt::platform {

Handle<Component> StageCamera::uIScreenShot;

Handle<Camera> StageCamera::camera() {
  auto stage = Stage::gameObject();
  if (!stage) return {};
  auto object = stage->FindChild(kObjectName);
  return object ? object->GetComponent<Camera>() : Handle<Camera>();
}

UiToolkitHooks& UiHooks() {
  static UiToolkitHooks hooks;
  return hooks;
}

void RestoreDefaultUiHooks() {
  UiHooks() = UiToolkitHooks{};
}

}  // namespace zt::platform
