#pragma once
// CameraCtrl: the world-map camera. A scene component that turns the recogniser's current gesture
// into work on the map virtual camera (drags pan it and leave it sliding, pinches zoom it, taps and
// long taps are cast onto the map and reported), lets scripts drift it at a constant velocity,
// keeps it inside bounds taken from the touch mask, and cuts the real camera over to two standby
// virtual cameras and back. The framework never creates it; a scene, a script or a test does.
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "lua/event.hpp"
#include "lua/value_types.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/gestures/gesture.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/camera.hpp"
#include "platform/vcam/camera_brain.hpp"
#include "platform/vcam/virtual_camera.hpp"

namespace zt::camera {

class CameraCtrl final : public platform::Component {
 public:
  // The error line of a map point whose line of sight misses the touch mask.
  static constexpr const char* kNoMaskHitLine = "Map的某一个点向Mask碰撞层发射线必有交点，场景错误。";
  static constexpr const char* kRenewOperation = "mRenewEventListener";

  CameraCtrl();
  std::string TypeName() const override { return "CameraCtrl"; }
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Scene references.
  platform::Handle<platform::CameraBrain> CBrain;
  platform::Handle<platform::VirtualCamera> MapVCamera;
  platform::Handle<platform::VirtualCamera> StandbyMoveVCamera;
  platform::Handle<platform::VirtualCamera> StandbyCloseVCamera;
  platform::Handle<platform::Camera> MapCamera;
  platform::Handle<platform::BoxCollider> TouchMask;

  // Tuning.
  float MoveSpeed = 0.438f;
  float PhoneZoomSpeed = 1.0f;
  float MaxCameraSize = 15.0f;
  float MinCameraSize = 2.0f;
  float AttenuationTimeFactor = 6.0f;
  float mLastSpeedFactor = 10.0f;
  float mMaxLastDragSpeed = 10.0f;
  int mLoseDragCount = 1;
  float OffsetCloseViewZ = 3.8f;

  // Passive move: a constant drift of speed × multiple along the direction (world axes).
  void SetPassiveMoveSpeed(float speed) { mPassiveMoveSpeed = speed; }
  void SetPassiveMoveDir(glm::vec3 dir) { mPassiveMoveDir = dir; }
  void SetExpediteMultiple(float multiple) { mExpediteMultiple = multiple; }
  void OnClickUI();
  // The map hit under screen point (x, y), y measured from the top.
  std::optional<platform::RaycastHit> OnRayToMap(float x, float y) const;

  // Cuts: to a move view of the map point (x, 0, z), of the point under a screen offset from the
  // centre, to a close view of (x, 0, z) or of the last cut's position again, and back to the map.
  void ToMoveVCam(float x, float z);
  void SceneOffsetToMapOffset(float x, float y);
  void ToCloseViewVCam(float x, float z);
  void ToCloseViewVCam();
  void ToMapCamera(bool isFollow);

  // Bounds from the touch mask and the map camera's view; start and pinch ends call it.
  void SetParams();

  // State, read only.
  glm::vec3 CameraMin() const { return {mCameraMinX, mCameraMinY, mCameraMinZ}; }
  glm::vec3 CameraMax() const { return {mCameraMaxX, mCameraMaxY, mCameraMaxZ}; }
  glm::vec3 CameraToMaskDis() const { return mCameraToMaskDis; }
  float SlideSpeed() const { return mLastDragSpeed; }
  bool IsMapVCamera() const { return mIsMapVCamera; }
  bool IsCutMoveCam() const { return mIsCutMoveCam; }
  bool IsCutCloseCam() const { return mIsCutCloseCam; }
  glm::vec3 CloseViewV3() const { return mCloseViewV3; }
  platform::Handle<platform::VirtualCamera> CurVCamera() const { return mCurVCamera; }

  // Script events.
  lua::Event<glm::vec3> mDragStartEvent;
  lua::Event<glm::vec3> mDragEvent;
  lua::Event<glm::vec3> mDragEndEvent;
  lua::Event<> mSliderEndEvent;
  lua::Event<float> mOnPinchEvent;
  lua::Event<glm::vec3, float, bool> mOnSimpleTapEvent;
  lua::Event<glm::vec3> mOnLongTapEventStart;
  lua::Event<glm::vec3> mOnLongTapEventTimer;
  lua::Event<> mOnLongTapEndEvent;
  lua::Event<> mClickUIEvent;
  lua::Event<glm::vec3> mOnLongTapEvent;  // never raised
  lua::Event<> mCutCamEndEvent;
  lua::Event<> mCutCloseEndEvent;

 private:
  // Fixed values.
  static constexpr float kRayLength = 5000.0f;
  static constexpr int kMapLayer = 0x4800;       // layers 11 and 14: taps
  static constexpr int kSingleMapLayer = 0x800;  // layer 11: long taps and map rays
  static constexpr int kTouchMaskLayer = 0x400;  // layer 10: the touch mask
  static constexpr float kLongTopTime = 0.3f;
  static constexpr float kTapTimeOffset = 0.15f;
  static constexpr float kCloseViewOrtSize = 8.0f;
  static constexpr float kRenewDelay = 0.3f;

  // Events are raised only when someone listens.
  template <class E, class... A>
  static void RaiseHeard(E& event, const A&... args) {
    if (event.Size() > 0) event.Raise(args...);
  }

  // Frame steps.
  void ArrivalCheck();
  void TapDebounce();
  void SlideStep();
  void PassiveMoveStep();
  void GestureStep();
  void MapViewGesture(const platform::Gesture& g);
  void CutViewGesture(const platform::Gesture& g);

  void OnDragStart(const platform::Gesture& g);
  void OnDrag(const platform::Gesture& g);
  void OnDragEnd(const platform::Gesture& g);
  void OnPinch(float deltaPinch);
  void OnSimpleTap(const platform::Gesture& g, bool isCheckClickBuild);
  void OnLongTapStart(const platform::Gesture& g);
  void OnLongTap(const platform::Gesture& g);
  void OnLongTapEnd();
  void SetPinchSwitch(bool on) const;
  void StopSlide();

  // The map virtual camera's position, and a clamped write of a new one.
  glm::vec3 MapPosition() const;
  void MoveMapTo(glm::vec3 position);
  glm::vec3 BorderCheck(glm::vec3 position) const;
  glm::vec3 MaskRight() const;
  glm::vec3 MaskUp() const;
  std::optional<platform::RaycastHit> RayFromMapCamera(glm::vec2 screen, int layerMask) const;

  // Cuts.
  void EndPendingCut();
  void ChooseNextVCamera();
  glm::vec3 GetCurDis(glm::vec3 point) const;
  void CutVCamera();
  void ToCloseCommunal();
  void PlaceNextVCamera(glm::vec3 position, float ortSize);
  void SetBrainTime(float seconds);
  float MapOrtSize() const;

  float mSceneWidth = 0;
  float mSceneHeight = 0;
  float mCameraMinX = 0, mCameraMaxX = 0;
  float mCameraMinY = 0, mCameraMaxY = 0;
  float mCameraMinZ = 0, mCameraMaxZ = 0;

  float mLastDragSpeed = 0;
  glm::vec2 mLastDargDir{0.0f};
  float AttenuationTime = 0;
  float AttenuationSpeed = 0;
  int mOffsetTimes = 0;

  bool mIsTap = false;
  float mTapTime = 0;
  bool mPreSimpleTapType = true;
  bool mIsLongTopStart = false;
  float mCurLongTopTime = 0;

  float mPassiveMoveSpeed = 0;
  glm::vec3 mPassiveMoveDir{0.0f};
  float mExpediteMultiple = 1.0f;

  bool mIsMapVCamera = true;
  bool mIsCutMoveCam = false;
  bool mIsCutCloseCam = false;
  bool mCurVCamIsMoveCam = false;
  // The close cut under way has reported its arrival.
  bool mCloseArrived = false;
  glm::vec3 mCameraToMaskDis{0.0f};

  platform::Handle<platform::VirtualCamera> mCurVCamera;
  platform::Handle<platform::VirtualCamera> mNextVCamera;
  glm::vec3 mCloseViewV3{0.0f};
  glm::vec3 mTargetCamPos{0.0f};
  float mTargetOrtSize = 0;
};

}  // namespace zt::camera
