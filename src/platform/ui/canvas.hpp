#pragma once
// The engine's retained UI: a canvas roots the UI elements below it. Headless nothing is drawn;
// the components keep what a renderer would read.
#include <string>

#include "platform/scene/copyable_component.hpp"

namespace zt::platform {

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

struct CanvasSettings {
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool operator==(const CanvasSettings&) const = default;
};

class Canvas final : public CopyableComponent {
 public:
  std::string TypeName() const override { return "Canvas"; }
  CanvasSettings& Settings() { return settings_; }
  const CanvasSettings& Settings() const { return settings_; }
  void CopyTo(GameObject& target) const override { CopySettingsTo(*this, target); }

 private:
  CanvasSettings settings_;
};

}  // namespace zt::platform
