#pragma once
// The stage's camera: an orthographic camera on its own object under the stage's, made with the
// stage. It carries the screenshot component the layer above adds (a type the toolkit knows not).
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/scene/camera.hpp"

namespace zt::platform {

class StageCamera {
 public:
  static constexpr const char* kObjectName = "Stage Camera";
  // The current stage's camera, or an empty handle.
  static Handle<Camera> camera();
  // The screenshot component on it; empty until the creation hook stores one.
  static Handle<Component> uIScreenShot;
};

}  // namespace zt::platform
