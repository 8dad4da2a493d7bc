#pragma once
// Cameras. Nothing is drawn; a camera is its settings and a tag. The main camera is the first
// enabled camera, on an object active in the hierarchy, whose tag is "MainCamera". A camera looks
// along its object's forward axis (z), with x right and y up; screen pixels count from the
// bottom-left corner.
#include <array>
#include <optional>
#include <string>

#include "platform/scene/vector_math.hpp"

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

  // Width over height: the screen's until set.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_.reset(); }

  // The ray from the near plane through pixel (x, y): along forward for an orthographic camera,
  // from the camera's position through that point for a perspective one.
  Ray ScreenPointToRay(float x, float y) const;
  // The view volume: left, right, bottom, top, near, far, each keeping the inside.
  std::array<Plane, 6> ViewPlanes() const;

  // The main camera of the current engine's scene; an empty handle when there is none.
  static Handle<Camera> Main();

 private:
  CameraSettings settings_;
  std::optional<float> aspect_;
};

// A new object named `name` with a camera tagged as the main camera.
Handle<Camera> CreateMainCamera(std::string name = "Main Camera");

}  // namespace zt::platform
