#pragma once
// A UI element's rectangle: pivot and anchors in parts of the parent's rectangle, and its size.
// Its position is the object's local position.
#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/copyable_component.hpp"

namespace zt::platform {

struct RectTransformSettings {
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};  // the size, while both anchors are one point
  bool operator==(const RectTransformSettings&) const = default;
};

class RectTransform final : public CopyableComponent {
 public:
  std::string TypeName() const override { return "RectTransform"; }
  RectTransformSettings& Settings() { return settings_; }
  const RectTransformSettings& Settings() const { return settings_; }
  void CopyTo(GameObject& target) const override { CopySettingsTo(*this, target); }

 private:
  RectTransformSettings settings_;
};

}  // namespace zt::platform
