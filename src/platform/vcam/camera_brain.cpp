/*
 * Drives the real camera from the scene's virtual cameras through one late-update hook, added in
 * Awake and removed in OnDestroy. Each tick applies the follow stages, chooses a camera, and then
 * either places its pose directly or mixes towards it from a pose saved when the choice changed.
 * The chosen camera and the running blend carry over between ticks, and both are cleared when
 * nothing is live.
 */
#include "platform/vcam/camera_brain.hpp"

#include <glm/common.hpp>

#include "platform/scene/camera.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::platform {

namespace {

Lens LensOf(const CameraSettings& s) {
  return {s.orthographicSize, s.fieldOfView, s.nearClipPlane, s.farClipPlane};
}

Lens Mix(const Lens& a, const Lens& b, float t) {
  return {glm::mix(a.orthographicSize, b.orthographicSize, t), glm::mix(a.fieldOfView, b.fieldOfView, t),
          glm::mix(a.nearClipPlane, b.nearClipPlane, t), glm::mix(a.farClipPlane, b.farClipPlane, t)};
}

}  // namespace

void CameraBrain::Awake() {
  hook_ = Engine::Current().AddFrameHook(FramePhase::LateUpdate, [this] {
    // The hook stays registered while the component is disabled, so each call has to check.
    if (IsActiveAndEnabled()) Tick();
  });
}

void CameraBrain::OnDestroy() {
  if (auto* engine = Engine::CurrentOrNull(); engine && hook_ != 0) engine->RemoveFrameHook(hook_);
  hook_ = 0;
}

Handle<VirtualCamera> CameraBrain::ChooseLive() {
  Handle<VirtualCamera> best;
  for (const auto& component : Engine::Current().GetScene().AllComponents()) {
    auto v = HandleCast<VirtualCamera>(component);
    if (!v || !v->IsLive()) continue;
    // With priorities 10 and 10 and activation numbers 3 and 7, the second camera wins whatever
    // the scene order.
    if (!best || v->Priority() > best->Priority() ||
        (v->Priority() == best->Priority() && v->ActivationNumber() > best->ActivationNumber()))
      best = v;
  }
  return best;
}

CameraBrain::Pose CameraBrain::RealPose() const {
  auto camera = GetComponent<Camera>();
  return {WorldPosition(Owner()), WorldRotation(Owner()), camera ? LensOf(camera->Settings()) : Lens{}};
}

void CameraBrain::Place(const Pose& pose) {
  SetWorldPosition(Owner(), pose.position);
  SetWorldRotation(Owner(), pose.rotation);
  if (auto camera = GetComponent<Camera>()) {
    auto& s = camera->Settings();
    s.orthographicSize = pose.lens.orthographicSize;
    s.fieldOfView = pose.lens.fieldOfView;
    s.nearClipPlane = pose.lens.nearClipPlane;
    s.farClipPlane = pose.lens.farClipPlane;
  }
}

void CameraBrain::Tick() {
  // Follow stages run before any pose is read, so the target below already has this frame's
  // position.
  for (const auto& component : Engine::Current().GetScene().AllComponents())
    if (auto v = HandleCast<VirtualCamera>(component); v && v->IsLive()) v->ApplyFollow();
  Handle<VirtualCamera> live = ChooseLive();
  if (!live) {
    active_ = {};
    blend_.reset();
    return;
  }
  if (live != active_) {
    const bool cut = active_.Empty() || defaultBlendTime_ <= 0.0f;  // nothing was live: cut
    active_ = live;
    blend_.reset();
    // Starting from the real camera's present pose lets a change in the middle of a blend go on
    // from there without a jump.
    if (!cut) blend_ = Blend{RealPose(), 0.0, defaultBlendTime_};
  }
  // Read afresh each tick, so a blend heads for where a moving camera is now.
  const Pose target{WorldPosition(live->Owner()), WorldRotation(live->Owner()), live->GetLens()};
  if (blend_) {
    blend_->elapsed += Engine::Current().GetTime().DeltaTime();
    const float t = static_cast<float>(blend_->elapsed / blend_->duration);
    if (t < 1.0f) {
      // With a duration of 2 s and 0.5 s elapsed, t is 0.25 and s is 0.0625 * 2.5 = 0.15625.
      const float s = t * t * (3.0f - 2.0f * t);
      Place({glm::mix(blend_->from.position, target.position, s),
             glm::slerp(blend_->from.rotation, target.rotation, s), Mix(blend_->from.lens, target.lens, s)});
      return;
    }
    blend_.reset();
  }
  Place(target);
}

}  // namespace zt::platform
