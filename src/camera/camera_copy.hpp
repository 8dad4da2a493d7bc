#pragma once
// CameraCopy: makes the camera on its own object mirror a source camera at every ordinary update:
// optionally the source's world position and rotation, then each lens value that differs by more
// than a tenth of a billionth, then the enabled state. Without a source it stays idle.
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/scene/camera.hpp"

namespace zt::camera {

class CameraCopy final : public platform::Component {
 public:
  // The float just below 1e-10: lens values closer than this are left alone.
  static constexpr float kLensTolerance = 9.99999943962493e-11f;

  std::string TypeName() const override { return "CameraCopy"; }
  void Awake() override;
  void Update() override;

  // Whether the source's world position and rotation are mirrored too.
  bool SyncTransform = false;

  platform::Handle<platform::Camera> Camera() const { return source_; }
  // Stores the source (an empty handle: none, and the mirror idles); with SyncTransform the
  // placement follows at once.
  void SetCamera(platform::Handle<platform::Camera> source);

 private:
  void CopyTransform() const;

  platform::Handle<platform::Camera> own_;
  platform::Handle<platform::Camera> source_;
};

}  // namespace zt::camera
