/*
 * Moves and zooms a map camera over a touch mask and reports gestures as events. LateUpdate
 * applies the slide after a drag, then a passive move, then the frame's gestures, and stops all
 * three while mIsCutCloseCam is set. Each of these moves ends in MoveMapTo, which clamps to limits
 * that SetParams derives from the lens size, the camera's pose and the mask. Update separately
 * runs the arrival check and the timer that holds back repeated taps.
 */
#include "camera/camera_ctrl.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "camera/easy_touch_listener.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/time.hpp"
#include "platform/gestures/gesture_recognizer.hpp"
#include "platform/scene/euler.hpp"
#include "platform/scene/vector_math.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::camera {

namespace {

using platform::Gesture;
using platform::GestureKind;

float DeltaTime() {
  return static_cast<float>(platform::Time::DeltaTime());
}

// Compares squared lengths, which saves the square root.
bool IsZero(glm::vec2 d) {
  return glm::dot(d, d) < platform::kVectorEqualitySquared;
}

glm::vec3 Flat(glm::vec2 d) {
  return {d.x, d.y, 0.0f};
}

void SetActive(const platform::Handle<platform::VirtualCamera>& camera, bool active) {
  if (camera) camera->Owner().SetActive(active);
}

}  // namespace

CameraCtrl::CameraCtrl() {
  // Running this operation ends the pause of a close cut, and LateUpdate moves the camera again.
  RegisterOperation(kRenewOperation, [this] { mIsCutCloseCam = false; });
}

void CameraCtrl::Start() {
  // Process-wide recogniser settings: a restart's fresh recogniser no longer has them.
  auto bridge = EasyTouchListener::Instance();
  bridge->SetTwistSwitch(false);
  bridge->SetLongTapTime(0.2f);
  mSceneWidth = static_cast<float>(platform::Screen::Width());
  mSceneHeight = static_cast<float>(platform::Screen::Height());

  // The standby cameras may be empty, but MapVCamera and TouchMask must be set, since the code
  // below uses them unchecked.
  mIsMapVCamera = true;
  SetActive(MapVCamera, true);
  SetActive(StandbyMoveVCamera, false);
  SetActive(StandbyCloseVCamera, false);

  auto& t = MapVCamera->Owner().GetTransform();
  t.localRotation = platform::EulerRotation({55.0f, 0.0f, 0.0f});
  t.localPosition = {0.0f, 10.0f, -6.84f};

  // Must follow the placement above, because the limits are measured from the camera's pose.
  SetParams();

  const glm::vec3 p = MapPosition();
  const glm::vec3 forward = platform::Forward(platform::WorldRotation(MapVCamera->Owner()));
  // Keeps the offset from a point half a unit beyond the mask hit back to the camera; a miss
  // leaves the stored offset as it was.
  if (auto hit = platform::Physics::Raycast({p, platform::Normalized(forward)}, kRayLength, kTouchMaskLayer))
    mCameraToMaskDis = p - (hit->point + 0.5f * forward);
}

// Works out how far the camera may go before a corner of its view leaves the mask. It measures the
// ground points under the view's centre and lower left corner, and takes the upper right corner as
// the mirror image of the lower left. It has to run again whenever the lens size changes.
void CameraCtrl::SetParams() {
  const float w = static_cast<float>(platform::Screen::Width());
  const float h = static_cast<float>(platform::Screen::Height());
  const float s = MapOrtSize();
  const glm::vec3 p = MapPosition();
  const glm::quat rotation = platform::WorldRotation(MapVCamera->Owner());
  const glm::vec3 f = platform::Normalized(platform::Forward(rotation));
  // The view is orthographic, so every ray has the same direction and only the start differs. A
  // ray that hits nothing counts as the world origin.
  auto groundUnder = [&f](glm::vec3 from) {
    auto hit = platform::Physics::Raycast({from, f});
    return hit ? hit->point : glm::vec3(0.0f);
  };
  const glm::vec3 c = groundUnder(p);
  const float hw = (w / h) * s;
  const glm::vec3 b = groundUnder(p - hw * platform::Right(rotation) - s * platform::Up(rotation));

  const glm::vec3 m = platform::WorldPosition(TouchMask->Owner());
  const glm::vec3 size = TouchMask->Size();
  // Half the mask's diagonal along its own turned axes, so a tilted mask gives proper corners in
  // world space.
  const glm::vec3 half = 0.5f * size.y * MaskUp() + 0.5f * size.x * MaskRight();
  const glm::vec3 lo = m - half;
  const glm::vec3 hi = m + half;
  // Camera above centre, plus centre from corner, plus mask corner. In x, with camera and centre
  // at 0, the view corner at -8 and a mask from -50 to 50, the limits become -42 and 42.
  const glm::vec3 min = (p - c) + (c - b) + lo;
  const glm::vec3 max = (p - c) - (c - b) + hi;
  mCameraMinX = min.x, mCameraMinY = min.y, mCameraMinZ = min.z;
  mCameraMaxX = max.x, mCameraMaxY = max.y, mCameraMaxZ = max.z;
}

void CameraCtrl::Update() {
  ArrivalCheck();
  TapDebounce();
}

void CameraCtrl::TapDebounce() {
  // A tap sets mIsTap; it is released once more than kTapTimeOffset has passed, counted in frame
  // time.
  if (!mIsTap) return;
  mTapTime += DeltaTime();
  if (mTapTime > kTapTimeOffset) {
    mIsTap = false;
    mTapTime = 0;
  }
}

void CameraCtrl::LateUpdate() {
  if (mIsCutCloseCam) return;
  SlideStep();
  PassiveMoveStep();
  GestureStep();
}

void CameraCtrl::SlideStep() {
  if (mLastDragSpeed == 0.0f) return;
  const float dt = DeltaTime();
  // The slowing is cut off at zero, so the slide cannot run backwards. The end event is raised in
  // the very frame the speed reaches zero, and the move below then adds nothing.
  mLastDragSpeed = std::max(0.0f, mLastDragSpeed - dt * AttenuationSpeed);
  if (mLastDragSpeed == 0.0f) RaiseHeard(mSliderEndEvent);
  const glm::vec3 along = mLastDargDir.x * MaskRight() + mLastDargDir.y * MaskUp();
  MoveMapTo(MapPosition() + along * mLastDragSpeed * dt);
}

void CameraCtrl::PassiveMoveStep() {
  if (mPassiveMoveSpeed == 0.0f) return;
  MoveMapTo(MapPosition() + mPassiveMoveDir * mPassiveMoveSpeed * mExpediteMultiple * DeltaTime());
}

// Every gesture of the frame, not only the last: a landing second finger reports its two-finger
// start before its touch-down, and lifting fingers the pinch end before the two-finger drag end.
void CameraCtrl::GestureStep() {
  for (const Gesture& g : platform::GestureRecognizer::FrameGestures()) {
    if (mIsCutCloseCam) return;  // a subscriber started a close cut: its pause begins now
    if (mIsMapVCamera)
      MapViewGesture(g);
    else
      CutViewGesture(g);
  }
}

void CameraCtrl::MapViewGesture(const Gesture& g) {
  if (g.fingerCount == 1) {
    switch (g.kind) {
      case GestureKind::SimpleTap:
        OnSimpleTap(g, true);
        // Set after the call, so the first tap after a cut view is judged by the old value and is
        // not held back.
        mPreSimpleTapType = true;
        return;
      case GestureKind::LongTapStart:
        return OnLongTapStart(g);
      case GestureKind::LongTap:
        return OnLongTap(g);
      case GestureKind::LongTapEnd:
        return OnLongTapEnd();
      case GestureKind::DragStart:
        return OnDragStart(g);
      case GestureKind::Drag:
        return OnDrag(g);
      case GestureKind::DragEnd:
        return OnDragEnd(g);
      // The limits depend on the lens size, so they are worked out anew once the pinch is over.
      case GestureKind::PinchEnd:
        return SetParams();
      default:
        return;
    }
  }
  if (g.fingerCount == 2) {
    switch (g.kind) {
      case GestureKind::TouchStart2Fingers:
        return SetPinchSwitch(true);
      // Fingers closing enlarge the orthographic size and show more of the map; fingers opening
      // pass the negated amount and show less.
      case GestureKind::PinchIn:
        return OnPinch(g.deltaPinch);
      case GestureKind::PinchOut:
        return OnPinch(-g.deltaPinch);
      case GestureKind::DragEnd2Fingers:
        return SetPinchSwitch(false);
      default:
        return;
    }
  }
}

void CameraCtrl::CutViewGesture(const Gesture& g) {
  switch (g.kind) {
    case GestureKind::TouchDown:
      // Touch-downs count as taps here. Clearing the flag afterwards lets the next one through
      // even while the tap timer is running.
      OnSimpleTap(g, false);
      mPreSimpleTapType = false;
      return;
    case GestureKind::LongTapStart:
      return OnLongTapStart(g);
    case GestureKind::LongTap:
      return OnLongTap(g);
    case GestureKind::LongTapEnd:
      return OnLongTapEnd();
    case GestureKind::OverUIElement:
      return RaiseHeard(mClickUIEvent);
    default:
      return;
  }
}

void CameraCtrl::SetPinchSwitch(bool on) const {
  if (auto recognizer = platform::GestureRecognizer::Live()) recognizer->Settings().enablePinch = on;
}

// Raises the end event even when the speed was already zero, as after a drag that ended without
// movement. OnDragStart therefore checks the speed first.
void CameraCtrl::StopSlide() {
  mLastDragSpeed = 0;
  RaiseHeard(mSliderEndEvent);
}

void CameraCtrl::OnDragStart(const Gesture& g) {
  mOffsetTimes = 0;
  if (mLastDragSpeed != 0.0f) StopSlide();
  RaiseHeard(mDragStartEvent, Flat(g.deltaPosition));
}

void CameraCtrl::OnDrag(const Gesture& g) {
  const glm::vec2 d = g.deltaPosition;
  if (IsZero(d)) return;
  // Swallows the first movements of a drag: with mLoseDragCount at 2 the third one is the first to
  // move the map. Events without movement are not counted, and OnDragStart resets the count.
  if (mOffsetTimes < mLoseDragCount) {
    ++mOffsetTimes;
    return;
  }
  // Finger movement is mapped onto the mask's axes and subtracted, so the map appears to follow
  // the finger.
  const glm::vec3 along = d.x * MaskRight() + d.y * MaskUp();
  MoveMapTo(MapPosition() - along * MoveSpeed * DeltaTime());
  RaiseHeard(mDragEvent, Flat(d));
}

void CameraCtrl::OnDragEnd(const Gesture& g) {
  const glm::vec2 d = g.deltaPosition;
  // Besides ending the slide, this keeps a zero vector from the normalisation and a zero time from
  // the division below.
  if (IsZero(d)) return StopSlide();
  mLastDragSpeed = std::min(glm::length(d) / mLastSpeedFactor, mMaxLastDragSpeed);
  // Reversed like the drag itself, so the slide goes on in the same direction.
  mLastDargDir = -platform::Normalized(d);
  AttenuationTime = mLastDragSpeed / AttenuationTimeFactor;
  // The rate comes out equal to AttenuationTimeFactor: speed 12 with factor 4 gives a time of 3
  // seconds and a loss of 4 per second. Faster releases thus slide longer, not just farther.
  AttenuationSpeed = mLastDragSpeed / AttenuationTime;
  RaiseHeard(mDragEndEvent, Flat(d));
}

void CameraCtrl::OnPinch(float deltaPinch) {
  if (deltaPinch == 0.0f) return;
  auto& lens = MapVCamera->GetLens();
  const float size = lens.orthographicSize + DeltaTime() * (deltaPinch * PhoneZoomSpeed * 0.1f);
  lens.orthographicSize = platform::Clamp(size, MinCameraSize, MaxCameraSize);
  RaiseHeard(mOnPinchEvent, lens.orthographicSize);
}

void CameraCtrl::OnSimpleTap(const Gesture& g, bool isCheckClickBuild) {
  // Holds a tap back only if the one before it came from the map view.
  if (mIsTap && mPreSimpleTapType) return;
  // Set before the ray, so a tap that misses the map also starts the timer.
  mIsTap = true;
  auto hit = RayFromMapCamera(g.position, kMapLayer);
  if (!hit) return;
  // Subscribers get the slide speed as it was at the tap. The slide is stopped only afterwards,
  // without mSliderEndEvent, and a miss leaves it running.
  RaiseHeard(mOnSimpleTapEvent, hit->point, mLastDragSpeed, isCheckClickBuild);
  mLastDragSpeed = 0;
}

void CameraCtrl::OnLongTapStart(const Gesture& g) {
  mCurLongTopTime = 0;
  // Arms the timer even if the ray misses; only the start event needs a hit.
  mIsLongTopStart = true;
  if (auto hit = RayFromMapCamera(g.position, kSingleMapLayer)) RaiseHeard(mOnLongTapEventStart, hit->point);
}

void CameraCtrl::OnLongTap(const Gesture& g) {
  if (!mIsLongTopStart) return;
  mCurLongTopTime += DeltaTime();
  if (mCurLongTopTime > kLongTopTime) {
    // Disarmed before the event, so one long tap raises it once however long the finger stays.
    mIsLongTopStart = false;
    // Turns y round to count from the other edge: at height 1080, 200 becomes 880. OnRayToMap
    // turns it back in the same way.
    RaiseHeard(mOnLongTapEventTimer, glm::vec3(g.position.x, mSceneHeight - g.position.y, 0.0f));
  }
}

void CameraCtrl::OnLongTapEnd() {
  RaiseHeard(mOnLongTapEndEvent);
}

void CameraCtrl::OnClickUI() {
  RaiseHeard(mClickUIEvent);
}

std::optional<platform::RaycastHit> CameraCtrl::OnRayToMap(float x, float y) const {
  return RayFromMapCamera({x, mSceneHeight - y}, kSingleMapLayer);
}

std::optional<platform::RaycastHit> CameraCtrl::RayFromMapCamera(glm::vec2 screen, int layerMask) const {
  return platform::Physics::Raycast(MapCamera->ScreenPointToRay(screen.x, screen.y), kRayLength, layerMask);
}

// The scene keeps the map camera at its root, where its local position is its world position.
glm::vec3 CameraCtrl::MapPosition() const {
  return MapVCamera->Owner().GetTransform().localPosition;
}

// Drag, slide and passive move all go through here, which keeps each of them within the limits.
void CameraCtrl::MoveMapTo(glm::vec3 position) {
  platform::SetWorldPosition(MapVCamera->Owner(), BorderCheck(position));
}

glm::vec3 CameraCtrl::BorderCheck(glm::vec3 p) const {
  return {platform::Clamp(p.x, mCameraMinX, mCameraMaxX), platform::Clamp(p.y, mCameraMinY, mCameraMaxY),
          platform::Clamp(p.z, mCameraMinZ, mCameraMaxZ)};
}

// The axes are read from the mask at each call, so a turned mask changes the drag directions at
// once.
glm::vec3 CameraCtrl::MaskRight() const {
  return platform::Right(platform::WorldRotation(TouchMask->Owner()));
}

glm::vec3 CameraCtrl::MaskUp() const {
  return platform::Up(platform::WorldRotation(TouchMask->Owner()));
}

float CameraCtrl::MapOrtSize() const {
  return MapVCamera->GetLens().orthographicSize;
}

}  // namespace zt::camera
