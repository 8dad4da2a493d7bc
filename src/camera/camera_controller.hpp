#pragma once
// CameraController: drives a 2D orthographic scene camera from the recogniser's gestures. Drags
// move a target that the fixed step follows (directly or smoothed); a release leaves the camera
// scrolling with the velocity it had, damped along a curve as time passes; pinches write the
// virtual camera's lens size; taps raise a click. A 2D box keeps the view inside it. The
// controller listens to the recogniser's class-level events only while it is enabled.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "lua/event.hpp"
#include "lua/value_types.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/gestures/gesture.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/scene/animation_curve.hpp"
#include "platform/scene/camera.hpp"
#include "platform/vcam/virtual_camera.hpp"

namespace zt::camera {

class CameraController final : public platform::Component {
 public:
  static constexpr const char* kDragStartLine = "开始拖拽";
  static constexpr const char* kCastGroundLine = "Cast Ground";
  // How many velocity samples a drag keeps.
  static constexpr std::size_t kMaxSamples = 5;
  // World units per pixel of finger movement.
  static constexpr float kDragScale = 0.01f;

  std::string TypeName() const override { return "CameraController"; }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  // Set by the scene and by scripts.
  platform::Handle<platform::Camera> mCamera;
  platform::Handle<platform::VirtualCamera> vCamera;
  float ZoomSpeed = 0.01f;
  float MinZoomSize = 1.7f;
  float MaxZoomSize = 14.0f;
  platform::Handle<platform::BoxCollider2D> mCameraCollider;

  // Tuning, set by the scene only.
  float autoScrollVelocityMax = 60.0f;
  float dampFactorTimeMultiplier = 2.0f;
  float autoScrollDamp = 300.0f;
  float camFollowFactor = 2.0f;
  platform::AnimationCurve autoScrollDampCurve{
      {0, 1, 0, 0}, {0.7f, 0.9f, -0.5f, -0.5f}, {1, 0.01f, -0.85f, -0.85f}};

  // Script properties. IsMoving and Target are kept for scripts; nothing here reads them.
  bool IsMoving = false;
  platform::Handle<platform::GameObject> Target;
  std::vector<glm::vec3> DragCameraMoveVector;  // recent velocity samples, oldest first
  float ScreenRatio = 0.0f;
  bool IsPinching = false;
  bool IsSmoothingEnabled = false;
  bool IsDragging = false;
  platform::Handle<platform::GameObject> Transform() const { return OwnerHandle(); }

  // Half the view in world units, from the real camera's size and the start's aspect.
  void InitCameraSize();
  // The lens size of the virtual camera on `cmTrans` into vCamera, and `cmTrans`'s world position
  // into this object; the size or the position alone. Raise when `cmTrans` holds no virtual camera.
  void ResetVCamera(const platform::GameObject& cmTrans);
  void ResetVCameraSize(const platform::GameObject& cmTrans);
  void ResetVCameraPos(const platform::GameObject& newTrans);
  // The drag anchor, unclamped: a running drag continues from there.
  void ResetPosition(glm::vec3 position) { dragStartCamPos = position; }
  // Whether a 2D ray straight down from the bounds box (ignoring it) meets another box; false
  // without a bounds box. `pos` is not used by the cast.
  bool RayCastGround(glm::vec3 pos) const;
  glm::vec3 CalcBoundaryPosition(glm::vec3 position) const;
  // The damping curve at `t`; 1 without keys.
  float EvaluateAutoScrollDampCurve(float t) const;

  // Gesture handlers.
  void OnETDragStart(const platform::Gesture& g);
  void OnETDrag(const platform::Gesture& g);
  void OnETDragEnd(const platform::Gesture& g);
  void OnETPinch(const platform::Gesture& g);
  void OnETPinchEnd(const platform::Gesture& g);
  void OnETTap(const platform::Gesture& g);
  // Operations that do nothing.
  void OnEtTouchStart(const platform::Gesture&) {}
  void OnEtTouchDown(const platform::Gesture&) {}
  void OnEtTouchUp(const platform::Gesture&) {}
  void OnETTouchStart2Fingers(const platform::Gesture&) {}
  void ZoomIn() {}
  void ZoomOut() {}
  void FocusIn() {}
  void FocusOut() {}

  // Raised only with subscribers; the last five never.
  lua::Event<glm::vec3> OnClickEvent;
  lua::Event<glm::vec3> OnDragStartEvent;
  lua::Event<glm::vec3> OnDragingEvent;
  lua::Event<glm::vec3> OnDragEndEvent;
  lua::Event<glm::vec3> OnTouchStartEvent;
  lua::Event<glm::vec3> OnTouchDownEvent;
  lua::Event<glm::vec3> OnTouchUpEvent;
  lua::Event<glm::vec3> OnPressMoveEvent;
  lua::Event<glm::vec3> OnReleaseEvent;

  // State, read by tests and tools.
  float halfCameraHeight = 0.0f;
  float halfCameraWidth = 0.0f;
  float aspectRatio = 0.0f;
  glm::vec3 targetPositionClamped{0.0f};
  glm::vec3 dragStartCamPos{0.0f};
  glm::vec3 cameraScrollVelocity{0.0f};  // sign reversed: the camera moves by -velocity × time
  double timeRealDragStop = 0.0;
  bool isPinchTiltMode = false;

 private:
  void FollowOrScroll(float dt);
  void Damp(float dt);
};

}  // namespace zt::camera
