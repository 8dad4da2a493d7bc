#pragma once
// EasyTouchListener: the one place where scripts receive touch input. It owns the process's
// gesture recogniser (on the same scene object, kept across scene loads), writes the recogniser's
// defaults, and re-raises the recogniser's gestures as script events whose arguments are plain
// floats. It also passes a few recogniser switches and a physics ray cast through to scripts.
// Built on first use by Instance, destroyed only by the restart.
#include <optional>
#include <string>

#include "lua/event.hpp"
#include "lua/stack.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/gestures/gesture_event.hpp"
#include "platform/gestures/gesture_recognizer.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/camera.hpp"
#include "platform/vcam/camera_brain.hpp"
#include "platform/vcam/virtual_camera.hpp"

namespace zt::camera {

class EasyTouchListener final : public platform::Component {
 public:
  static constexpr const char* kObjectName = "EasyTouchListener";

  // The bridge; without a live one, a new scene object of that name with the bridge and a fresh
  // recogniser, kept across scene loads, with the bridge's defaults written.
  static platform::Handle<EasyTouchListener> Instance();
  // Destroys the live bridge's object at once (recogniser and subscriptions with it); without one
  // it does nothing (recorded in the trace either way).
  static void Destroy();

  EasyTouchListener();
  std::string TypeName() const override { return "EasyTouchListener"; }
  void Update() override;
  void OnDestroy() override;

  // Two-finger swipe and twist off, every finger distance change a pinch, taps before slides.
  void InitEasyTouch();
  // Registers the forwarding handlers once more; each registration forwards each gesture once.
  void InitDelegate();

  void SetThisEnable(bool on);
  void Set2FingersGestureSwitch(bool on);
  void SetPinchSwitch(bool on);
  void SetTwistSwitch(bool on);
  void Set2FingersSwipeSwitch(bool on);
  void SetLongTapTime(float seconds);
  void SetIsAutoSelete(bool on);
  void Set3DPickAbleLayers(int mask);
  // -1 turns 2D picking off and keeps the stored mask; any other value turns it on with that mask.
  void Set2DPickAbleLayers(int mask);
  void AddCamera(platform::Handle<platform::Camera> camera, bool isGUi);
  void RemoveTouchCamera(const platform::Handle<platform::Camera>& camera);
  platform::Handle<platform::GestureRecognizer> GetEasyTouch() const { return recognizer_; }

  std::optional<platform::RaycastHit> Raycast(const platform::Ray& ray,
                                              float maxDistance = platform::kUnlimitedDistance,
                                              int layerMask = platform::kDefaultRaycastLayers) const;

  // Virtual-camera pass-throughs. A camera without a follow stage refuses a follow offset.
  void SetFollowOffset(platform::VirtualCamera& vCamera, glm::vec3 offset);
  void SetVCameraOrtSize(platform::VirtualCamera& camera, float ortSize);
  float GetVCameraOrtSize(const platform::VirtualCamera& camera) const;
  void SetBrainTime(platform::CameraBrain& cb, float time);

  // Script events.
  lua::Event<float, float> OnSimpleTapEvent;
  lua::Event<float, float> OnLongTapStartEvent;
  lua::Event<float, float, float> OnLongTapEvent;
  lua::Event<> OnLongTapEndEvent;
  lua::Event<float, float> OnDragStartEvent;
  lua::Event<float, float> OnDragEvent;
  lua::Event<float, float> OnDragEndEvent;
  lua::Event<float, float> OnPinchInEvent;
  lua::Event<float, float> OnPinchOutEvent;
  lua::Event<> OnPinchEndEvent;
  lua::Event<float, float> OnTouchStartEvent;
  lua::Event<float, float> OnTouchDownEvent;
  lua::Event<float, float> OnTouchUpEvent;
  lua::Event<> OnTouchStart2FingersEvent;
  lua::Event<> OnTouchEnd2FingersEvent;
  lua::Event<float, float> OnSwipeStartEvent;
  lua::Event<float, float> OnSwipeEvent;
  lua::Event<float, float> OnSwipeEndEvent;
  lua::Event<> OnSwipe2FingersStartEvent;
  lua::Event<> OnSwipe2FingersEvent;
  lua::Event<> OnSwipe2FingersEndEvent;
  lua::Event<> OnCancelEvent;
  lua::Event<> OnCancel2FingersEvent;
  lua::Event<> OnClickUIEvent;
  lua::Event<> OnUIElementTouchUp;
  lua::Event<float> OnLateUpdate;
  lua::Event<float, float> OnPinchEvent;  // never raised
  platform::GestureEvent OnAllEvent;      // never raised, not for scripts

 private:
  platform::GestureRecognizer& Recognizer() const;

  platform::Handle<platform::GestureRecognizer> recognizer_;
  int registrations_ = 0;

  static inline platform::Handle<EasyTouchListener> instance_;
};

}  // namespace zt::camera
