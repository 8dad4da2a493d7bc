#pragma once
// Cameras. Nothing is drawn; a camera is its settings and a tag. The main camera is the first
// enabled camera, on an object active in the hierarchy, whose tag is "MainCamera".
#include <string>

#include "platform/engine/object.hpp"
#include "platform/scene/copyable_component.hpp"

namespace zt::platform {

inline constexpr const char* kMainCameraTag = "MainCamera";

struct CameraSettings {
  std::string tag = "Untagged";
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float depth = 0.0f;
  bool operator==(const CameraSettings&) const = default;
};

class Camera final : public CopyableComponent {
 public:
  Camera() = default;
  explicit Camera(CameraSettings settings) : settings_(std::move(settings)) {}
  std::string TypeName() const override { return "Camera"; }

  CameraSettings& Settings() { return settings_; }
  const CameraSettings& Settings() const { return settings_; }
  const std::string& Tag() const { return settings_.tag; }
  void SetTag(std::string tag) { settings_.tag = std::move(tag); }

  void CopyTo(GameObject& target) const override { CopySettingsTo(*this, target); }

  // The main camera of the current engine's scene; an empty handle when there is none.
  static Handle<Camera> Main();

 private:
  CameraSettings settings_;
};

// A new object named `name` with a camera tagged as the main camera.
Handle<Camera> CreateMainCamera(std::string name = "Main Camera");

}  // namespace zt::platform
