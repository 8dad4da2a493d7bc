/*
 * Mirrors a source camera onto the camera of this object. Awake finds the own camera, SetCamera
 * stores the source, and each Update copies placement, lens and enabled state in that order. The
 * source's values are read afresh every time, so changes to it follow on the next update.
 */
#include "camera/camera_copy.hpp"

#include <cmath>

#include "platform/scene/world_transform.hpp"

namespace zt::camera {

namespace {

// Copies `from` into `to` through `set` when they differ by more than the tolerance.
template <class Set>
void CopyWhenApart(float from, float to, Set set) {
  // The setter is a parameter because the aspect is written through a method and the other values
  // as plain fields.
  if (std::abs(to - from) > CameraCopy::kLensTolerance) set(from);
}

}  // namespace

void CameraCopy::Awake() {
  own_ = GetComponent<platform::Camera>();
}

void CameraCopy::SetCamera(platform::Handle<platform::Camera> source) {
  source_ = std::move(source);
  // Uses only the source and the owner, so it also works before Awake has found the own camera.
  if (SyncTransform && source_) CopyTransform();
}

// Reads the source without a check; both callers test it first.
void CameraCopy::CopyTransform() const {
  platform::SetWorldPosition(Owner(), source_->Owner().Position());
  platform::SetWorldRotation(Owner(), source_->Owner().WorldRotation());
}

void CameraCopy::Update() {
  if (!source_) return;
  if (SyncTransform) CopyTransform();
  if (!own_) return;  // nothing to copy the lens into
  platform::CameraSettings& to = own_->Settings();
  const platform::CameraSettings& from = source_->Settings();
  CopyWhenApart(from.nearClipPlane, to.nearClipPlane, [&](float v) { to.nearClipPlane = v; });
  CopyWhenApart(from.farClipPlane, to.farClipPlane, [&](float v) { to.farClipPlane = v; });
  CopyWhenApart(from.fieldOfView, to.fieldOfView, [&](float v) { to.fieldOfView = v; });
  CopyWhenApart(source_->Aspect(), own_->Aspect(), [&](float v) { own_->SetAspect(v); });
  CopyWhenApart(from.orthographicSize, to.orthographicSize, [&](float v) { to.orthographicSize = v; });
  if (own_->Enabled() != source_->Enabled()) own_->SetEnabled(source_->Enabled());
}

}  // namespace zt::camera
