/*
 * Turns gestures into state and lets the fixed step move the camera from it. The drag handlers
 * write a clamped target, FollowOrScroll moves the object there and samples its velocity, and the
 * release averages the samples into cameraScrollVelocity, with which later steps scroll while Damp
 * wears it down. Pinches bypass this path and write the virtual camera's lens. Start has to run
 * before the boundary clamp is useful, because it works out the half view sizes.
 */
#include "camera/camera_controller.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/log_console.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/time.hpp"
#include "platform/gestures/gesture_recognizer.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/scene/vector_math.hpp"
#include "platform/scene/world_transform.hpp"
#include "platform/text/composite_format.hpp"

namespace zt::camera {

namespace {

using platform::GestureKind;
using platform::GestureRecognizer;

template <class... A>
void RaiseHeard(lua::Event<A...>& event, const A&... args) {
  if (event.Size() > 0) event.Raise(args...);
}

// Names both the operation and the object in the error, so a wrongly chosen scene object can be
// found from the message alone.
platform::Handle<platform::VirtualCamera> VirtualCameraOf(const platform::GameObject& object,
                                                          const char* operation) {
  auto found = object.GetComponent<platform::VirtualCamera>();
  if (!found)
    throw std::runtime_error(std::string(operation) + ": " + object.Name() + " holds no virtual camera");
  return found;
}

}  // namespace

void CameraController::Start() {
  IsPinching = false;
  IsSmoothingEnabled = false;
  isPinchTiltMode = false;
  timeRealDragStop = 0.0;
  DragCameraMoveVector.clear();
  // The aspect must be known before InitCameraSize, which derives the half width from it. The
  // casts keep the division from being done in whole numbers.
  aspectRatio =
      static_cast<float>(platform::Screen::Width()) / static_cast<float>(platform::Screen::Height());
  ScreenRatio = aspectRatio;
  InitCameraSize();
}

// The orthographic size is already half the view's height, so only the width needs the aspect:
// size 5 on a 1920 by 1080 screen gives a half height of 5 and a half width of about 8.89.
void CameraController::InitCameraSize() {
  if (!mCamera) throw std::runtime_error("CameraController.InitCameraSize: no mCamera");
  const float size = mCamera->Settings().orthographicSize;
  halfCameraHeight = size;
  const float width = 2.0f * size * aspectRatio;
  halfCameraWidth = width / 2.0f;
}

// The ten subscriptions, as (kind, handler) pairs, so enabling and disabling take the same set.
#define ZT_CONTROLLER_SUBSCRIPTIONS(X) \
  X(DragStart, OnETDragStart)          \
  X(Drag, OnETDrag)                    \
  X(DragEnd, OnETDragEnd)              \
  X(Pinch, OnETPinch)                  \
  X(PinchEnd, OnETPinchEnd)            \
  X(SimpleTap, OnETTap)                \
  X(TouchStart, OnEtTouchStart)        \
  X(TouchDown, OnEtTouchDown)          \
  X(TouchUp, OnEtTouchUp)              \
  X(TouchStart2Fingers, OnETTouchStart2Fingers)

// Each handler is added under this object as its key, and OnDisable removes by the same key. The
// lambdas hold a plain pointer to the controller, so they must not stay subscribed after it is
// gone.
void CameraController::OnEnable() {
#define ZT_SUBSCRIBE(kind, handler) \
  GestureRecognizer::On(GestureKind::kind).Add(this, [this](const platform::Gesture& g) { handler(g); });
  ZT_CONTROLLER_SUBSCRIPTIONS(ZT_SUBSCRIBE)
#undef ZT_SUBSCRIBE
}

void CameraController::OnDisable() {
#define ZT_UNSUBSCRIBE(kind, handler) GestureRecognizer::On(GestureKind::kind).Remove(this);
  ZT_CONTROLLER_SUBSCRIPTIONS(ZT_UNSUBSCRIBE)
#undef ZT_UNSUBSCRIBE
}
#undef ZT_CONTROLLER_SUBSCRIPTIONS

// Limits the camera's centre so that the view's edges stay inside the box. With the box centred at
// 0, extents 10 and a half width of 4, x is held between -6 and 6; with extents 3 the limits cross
// and x becomes 1. Without a box the position passes unchanged, and z is never touched.
glm::vec3 CameraController::CalcBoundaryPosition(glm::vec3 position) const {
  if (!mCameraCollider) return position;
  const platform::Bounds2D bounds = mCameraCollider->Bounds();
  const glm::vec2 c = bounds.center;
  const glm::vec2 e = bounds.extents;
  // The upper limit first, then the lower: bounds narrower than the view pin to the lower one.
  position.x = std::max(std::min(position.x, c.x + e.x - halfCameraWidth), c.x - e.x + halfCameraWidth);
  position.y = std::max(std::min(position.y, c.y + e.y - halfCameraHeight), c.y - e.y + halfCameraHeight);
  return position;
}

// The ray starts at the box's own object, so the box is passed as the collider to ignore;
// otherwise the ray could meet that box first.
bool CameraController::RayCastGround(glm::vec3 /*pos*/) const {
  if (!mCameraCollider) return false;
  const glm::vec2 origin(mCameraCollider->Owner().Position());
  return platform::Physics2D::Raycast(origin, {0.0f, -1.0f}, platform::kUnlimitedDistance,
                                      platform::kDefaultRaycastLayers, mCameraCollider.Get())
      .has_value();
}

float CameraController::EvaluateAutoScrollDampCurve(float t) const {
  return autoScrollDampCurve.Evaluate(t).value_or(1.0f);
}

// The size goes first because it can throw; the position is then still untouched.
void CameraController::ResetVCamera(const platform::GameObject& cmTrans) {
  ResetVCameraSize(cmTrans);
  ResetVCameraPos(cmTrans);
}

void CameraController::ResetVCameraSize(const platform::GameObject& cmTrans) {
  auto from = VirtualCameraOf(cmTrans, "ResetVCameraSize");
  if (!vCamera) throw std::runtime_error("ResetVCameraSize: the controller has no vCamera");
  vCamera->GetLens().orthographicSize = from->GetLens().orthographicSize;
}

void CameraController::ResetVCameraPos(const platform::GameObject& newTrans) {
  platform::SetWorldPosition(Owner(), newTrans.Position());
}

void CameraController::OnETDragStart(const platform::Gesture& /*g*/) {
  platform::Console().Log(kDragStartLine);
  // Stops a scroll left from the last drag. Anchor and target both start at the present position,
  // so a fixed step that runs before the first drag event leaves the camera in place.
  cameraScrollVelocity = glm::vec3(0.0f);
  dragStartCamPos = targetPositionClamped = Owner().Position();
  IsDragging = true;
  DragCameraMoveVector.clear();
  RaiseHeard(OnDragStartEvent, dragStartCamPos);
}

// The camera moves against the finger: 50 pixels to the right shift the target 0.5 units to the
// left. The clamped result becomes the new anchor, so movement beyond the edge is not stored up
// and a drag back takes effect at once.
void CameraController::OnETDrag(const platform::Gesture& g) {
  const glm::vec3 target =
      CalcBoundaryPosition({dragStartCamPos.x - g.deltaPosition.x * kDragScale,
                            dragStartCamPos.y - g.deltaPosition.y * kDragScale, dragStartCamPos.z});
  targetPositionClamped = dragStartCamPos = target;
  RaiseHeard(OnDragingEvent, target);
}

void CameraController::OnETDragEnd(const platform::Gesture& g) {
  // Subscribers hear of the end while IsDragging is still true and the scroll velocity is not yet
  // set.
  RaiseHeard(OnDragEndEvent, glm::vec3(g.position, 0.0f));
  glm::vec3 velocity(0.0f);
  for (const auto& sample : DragCameraMoveVector) velocity += sample;
  // A release before any fixed step has no samples; the check avoids dividing by zero, and the
  // camera then stays where it is.
  if (!DragCameraMoveVector.empty()) velocity /= static_cast<float>(DragCameraMoveVector.size());
  // Limits the speed but keeps the direction. Damp relies on this limit, since it divides the
  // speed by the same maximum to find its place on the curve.
  if (glm::length(velocity) >= autoScrollVelocityMax)
    velocity = platform::Normalized(velocity) * autoScrollVelocityMax;
  cameraScrollVelocity = velocity;
  timeRealDragStop = platform::Time::RealtimeSinceStartup();
  DragCameraMoveVector.clear();
  IsDragging = false;
}

void CameraController::OnETPinch(const platform::Gesture& g) {
  if (!mCamera || !vCamera) throw std::runtime_error("CameraController.OnETPinch: no mCamera or vCamera");
  IsPinching = true;
  isPinchTiltMode = true;
  // Scales the real camera's size but writes the virtual camera's lens. With ZoomSpeed 0.01 a
  // deltaPinch of 100 gives a factor of 0.9, so size 5 becomes 4.5. The log shows the value before
  // the clamp.
  float size = mCamera->Settings().orthographicSize * (1.0f - g.deltaPinch * ZoomSpeed * 0.1f);
  platform::Console().Log(platform::Format("realSize={0}", size));
  size = platform::Clamp(size, MinZoomSize, MaxZoomSize);
  vCamera->GetLens().orthographicSize = size;
}

void CameraController::OnETPinchEnd(const platform::Gesture& /*g*/) {
  IsPinching = false;
  isPinchTiltMode = false;
}

// The click is raised whether or not the ray meets ground; the ray only decides about the log
// line. The position is in screen pixels with z at 0.
void CameraController::OnETTap(const platform::Gesture& g) {
  const glm::vec3 position(g.position, 0.0f);
  if (RayCastGround(position)) platform::Console().Log(kCastGroundLine);
  RaiseHeard(OnClickEvent, position);
}

// The step moves with the present velocity first and damps it afterwards. Damping also goes on
// while a pinch holds the camera still.
void CameraController::FixedUpdate() {
  const auto dt = static_cast<float>(platform::Time::FixedDeltaTime());
  FollowOrScroll(dt);
  Damp(dt);
}

void CameraController::FollowOrScroll(float dt) {
  if (IsPinching && isPinchTiltMode) return;
  const glm::vec3 p = Owner().Position();
  if (IsPinching || IsDragging) {
    // Smoothing covers a share of the remaining distance in each step: with factor 2 and a step of
    // 0.02 seconds that is 4 percent. The clamp keeps a long step from overshooting the target.
    const glm::vec3 next = IsSmoothingEnabled
                               ? p + (targetPositionClamped - p) * platform::Clamp01(dt * camFollowFactor)
                               : targetPositionClamped;
    platform::SetWorldPosition(Owner(), next);
    // Old position minus new, so the sign is reversed: moving from 0 to 0.1 in 0.02 seconds stores
    // -5, and the scroll below subtracts it and keeps going the same way. Dropping the oldest
    // sample makes the release reflect only the latest steps.
    DragCameraMoveVector.push_back((p - next) / dt);
    if (DragCameraMoveVector.size() > kMaxSamples) DragCameraMoveVector.erase(DragCameraMoveVector.begin());
    return;
  }
  const glm::vec3 v = cameraScrollVelocity;
  platform::SetWorldPosition(Owner(), CalcBoundaryPosition({p.x - v.x * dt, p.y - v.y * dt, p.z}));
}

void CameraController::Damp(float dt) {
  glm::vec3& v = cameraScrollVelocity;
  // In effect a test for standing still; it also keeps a zero vector out of the normalisation
  // below.
  if (glm::dot(v, v) <= std::numeric_limits<float>::denorm_min()) return;
  const auto sinceRelease = static_cast<float>(platform::Time::RealtimeSinceStartup() - timeRealDragStop);
  // Damping grows from nothing at the release to full strength; with multiplier 2 that takes half
  // a second.
  const float k = platform::Clamp01(sinceRelease * dampFactorTimeMultiplier);
  const float speed = glm::length(v);
  // At top speed the curve is read at 0, where it gives 1, and near standstill close to 1, where
  // it gives about 0.01, so the last stretch fades slowly. At full strength, a speed of 60 and a
  // step of 0.02 seconds, the loss is 300 × 0.02 = 6.
  const float c = EvaluateAutoScrollDampCurve(1.0f - speed / autoScrollVelocityMax);
  const glm::vec3 d = platform::Normalized(v) * k * autoScrollDamp * dt * c;
  // A loss as large as the speed would turn the movement round, so it ends at exactly zero.
  if (glm::length(d) >= speed)
    v = glm::vec3(0.0f);
  else
    v -= d;
}

}  // namespace zt::camera
