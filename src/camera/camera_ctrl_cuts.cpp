// The cuts of the world-map camera between the map view and the two standby virtual cameras.
#include <algorithm>

#include <glm/geometric.hpp>

#include "camera/camera_ctrl.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/scene/vector_math.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::camera {

namespace {

// Accepts an unset handle, so cuts and the return to the map need no check of their own.
void Deactivate(const platform::Handle<platform::VirtualCamera>& camera) {
  if (camera) camera->Owner().SetActive(false);
}

}  // namespace

// A new cut supersedes the one under way: its pending renewal would end the new cut's pause
// early, and its flag would raise its own end event on the new cut's arrival.
void CameraCtrl::EndPendingCut() {
  CancelInvoke(kRenewOperation);
  mIsCutMoveCam = false;
  mIsCutCloseCam = false;
  mCloseArrived = false;
}

// Flips between the two standby cameras on every cut, whichever kind of view is wanted, so a cut
// that follows another blends between two different cameras. From the initial false, the first cut
// takes StandbyCloseVCamera, the second StandbyMoveVCamera.
void CameraCtrl::ChooseNextVCamera() {
  mCurVCamIsMoveCam = !mCurVCamIsMoveCam;
  mNextVCamera = mCurVCamIsMoveCam ? StandbyCloseVCamera : StandbyMoveVCamera;
}

// Turns a map point into the camera position that views it: finds where the line of sight through
// the point meets the touch mask, then adds the camera's offset from the mask. MapCamera must be
// set.
glm::vec3 CameraCtrl::GetCurDis(glm::vec3 point) const {
  const glm::vec3 f = platform::Forward(platform::WorldRotation(MapCamera->Owner()));
  // Starting 500 units beyond the point lets the first ray, cast back against the view, cross the
  // point itself. A mask 20 units in front of the point is met after 520 units; the second ray
  // covers a mask further out.
  const glm::vec3 origin = point + 500.0f * f;
  const glm::vec3 along = platform::Normalized(f);
  for (const glm::vec3 direction : {-along, along})
    if (auto hit = platform::Physics::Raycast({origin, direction}, kRayLength, kTouchMaskLayer))
      return hit->point + mCameraToMaskDis;
  platform::Console().LogError(kNoMaskHitLine);
  // Without a mask hit the map point itself takes the place of the mask point, so the cut still
  // goes ahead.
  return point + mCameraToMaskDis;
}

void CameraCtrl::CutVCamera() {
  Deactivate(mCurVCamera);
  if (mNextVCamera) mNextVCamera->Owner().SetActive(true);
  mCurVCamera = mNextVCamera;
}

// Called before CutVCamera, so the standby camera already has its final position and size when it
// is switched on.
void CameraCtrl::PlaceNextVCamera(glm::vec3 position, float ortSize) {
  if (!mNextVCamera) return;
  platform::SetWorldPosition(mNextVCamera->Owner(), position);
  mNextVCamera->GetLens().orthographicSize = ortSize;
}

void CameraCtrl::SetBrainTime(float seconds) {
  if (CBrain) CBrain->SetDefaultBlendTime(seconds);
}

void CameraCtrl::ToMoveVCam(float x, float z) {
  EndPendingCut();
  ChooseNextVCamera();
  mLastDragSpeed = 0;
  mIsMapVCamera = false;
  const glm::vec3 target = GetCurDis({x, 0.0f, z});
  // Remembered here too, so a later ToCloseViewVCam() or ToMapCamera(true) can reuse the position
  // of a move cut.
  mCloseViewV3 = target;
  mTargetCamPos = target;
  mIsCutMoveCam = true;
  mTargetOrtSize = MapOrtSize();
  // Blend time grows with the distance from the real camera, at 5 units per second, up to half a
  // second: 1 unit takes 0.2 s, 2.5 units or more take 0.5 s.
  SetBrainTime(std::min(glm::length(target - platform::WorldPosition(MapCamera->Owner())) / 5.0f, 0.5f));
  PlaceNextVCamera(target, mTargetOrtSize);
  CutVCamera();
}

void CameraCtrl::SceneOffsetToMapOffset(float x, float y) {
  // Shifts the offset to screen coordinates: with a scene size of 1920 by 1080, (100, -50) becomes
  // (1060, 490). A miss cuts to the map origin.
  auto hit = RayFromMapCamera({x + mSceneWidth / 2.0f, y + mSceneHeight / 2.0f}, kSingleMapLayer);
  if (hit)
    ToMoveVCam(hit->point.x, hit->point.z);
  else
    ToMoveVCam(0.0f, 0.0f);
}

void CameraCtrl::ToCloseViewVCam(float x, float z) {
  EndPendingCut();
  ChooseNextVCamera();
  mLastDragSpeed = 0;
  // The view is aimed short of the point along z: with the default offset of 3.8, z = 10 aims at
  // 6.2.
  mCloseViewV3 = GetCurDis({x, 0.0f, z - OffsetCloseViewZ});
  ToCloseCommunal();
}

void CameraCtrl::ToCloseViewVCam() {
  EndPendingCut();
  mLastDragSpeed = 0;
  ChooseNextVCamera();
  ToCloseCommunal();
}

void CameraCtrl::ToCloseCommunal() {
  mIsMapVCamera = false;
  mIsCutCloseCam = true;
  PlaceNextVCamera(mCloseViewV3, kCloseViewOrtSize);
  SetBrainTime(0.5f);
  CutVCamera();
  mTargetCamPos = mCloseViewV3;
  mTargetOrtSize = kCloseViewOrtSize;
}

void CameraCtrl::ArrivalCheck() {
  if (!mIsCutMoveCam && !mIsCutCloseCam) return;
  if (!MapCamera) return;
  // The real camera, not the virtual one, decides arrival, so the end events wait for the blend to
  // finish in both position and size.
  const bool arrived = platform::VectorsEqual(platform::WorldPosition(MapCamera->Owner()), mTargetCamPos) &&
                       MapCamera->Settings().orthographicSize == mTargetOrtSize;
  if (!arrived) return;
  if (mIsCutMoveCam) {
    // Cleared before the event, so a handler that starts another move cut keeps the flag it has
    // just set.
    mIsCutMoveCam = false;
    RaiseHeard(mCutCamEndEvent);
  }
  // mIsCutCloseCam stays set after arrival, so mCloseArrived is what keeps later frames from
  // reporting the same cut again.
  if (mIsCutCloseCam && !mCloseArrived) {
    mCloseArrived = true;
    // Scheduled before the scripts hear of it, so an error there cannot keep gestures paused.
    Invoke(kRenewOperation, kRenewDelay);
    RaiseHeard(mCutCloseEndEvent);
  }
}

void CameraCtrl::ToMapCamera(bool isFollow) {
  if (isFollow) platform::SetWorldPosition(MapVCamera->Owner(), mCloseViewV3);
  // A cut still under way is dropped without its end event.
  EndPendingCut();
  mIsMapVCamera = true;
  Deactivate(StandbyCloseVCamera);
  Deactivate(StandbyMoveVCamera);
}

}  // namespace zt::camera
