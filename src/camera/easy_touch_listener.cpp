/*
 * Bridges the gesture recogniser to script events and exposes its settings, plus a few virtual
 * camera and physics helpers. Instance() builds one persistent object holding the bridge and its
 * recogniser. The constructor registers a handler for every row of kRoutes on the recogniser's
 * static per-kind events; each handler reduces a Gesture to the few plain values its script event
 * carries and raises it only if someone listens. OnDestroy takes those handlers off again. The
 * settings methods reach the recogniser through Recognizer(), so they need the link that
 * Instance() sets up.
 */
#include "camera/easy_touch_listener.hpp"

#include <array>
#include <functional>
#include <stdexcept>

#include "platform/core/call_trace.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"

namespace zt::camera {

namespace {

using platform::Gesture;
using platform::GestureKind;
using platform::GestureRecognizer;

using Forward = void (*)(EasyTouchListener&, const Gesture&);

// The event is a template argument, so each instantiation is a plain function that fits the
// Forward pointer type and can sit in a constant table.
template <auto Slot>
void Position(EasyTouchListener& b, const Gesture& g) {
  auto& slot = b.*Slot;
  if (slot.Size() > 0) slot.Raise(g.position.x, g.position.y);
}
template <auto Slot>
void Plain(EasyTouchListener& b, const Gesture&) {
  auto& slot = b.*Slot;
  if (slot.Size() > 0) slot.Raise();
}
// Drags of more than one finger are not the scripts' drags.
template <auto Slot>
void OneFingerPosition(EasyTouchListener& b, const Gesture& g) {
  if (g.fingerCount <= 1) Position<Slot>(b, g);
}
// Unlike the drag start and drag steps, the end reports the gesture's last movement, not its
// position.
void DragEnd(EasyTouchListener& b, const Gesture& g) {
  if (g.fingerCount > 1 || b.OnDragEndEvent.Size() == 0) return;
  b.OnDragEndEvent.Raise(g.deltaPosition.x, g.deltaPosition.y);
}
// Passes the gesture's deltaTime as a third value, which the start of a long tap does not carry.
void LongTap(EasyTouchListener& b, const Gesture& g) {
  if (b.OnLongTapEvent.Size() > 0) b.OnLongTapEvent.Raise(g.position.x, g.position.y, g.deltaTime);
}
// Both pinch directions send deltaPinch as the recogniser gives it; the event raised tells scripts
// which direction it was.
template <auto Slot>
void PinchStep(EasyTouchListener& b, const Gesture& g) {
  auto& slot = b.*Slot;
  if (slot.Size() > 0) slot.Raise(g.deltaPinch, g.deltaTime);
}

using B = EasyTouchListener;
// Pairs a recogniser event with its handler. Kinds may share a script event: DoubleTap also raises
// OnSimpleTapEvent, so scripts see a double tap as a simple one. The table's size is spelled out,
// so raising it without adding a row leaves a null handler that would be called.
struct Route {
  GestureKind kind;
  Forward forward;
};
// The forwarding handlers, one per recognised gesture.
const std::array<Route, 26> kRoutes = {{
    {GestureKind::SimpleTap, &Position<&B::OnSimpleTapEvent>},
    {GestureKind::DoubleTap, &Position<&B::OnSimpleTapEvent>},
    {GestureKind::LongTapStart, &Position<&B::OnLongTapStartEvent>},
    {GestureKind::LongTap, &LongTap},
    {GestureKind::LongTapEnd, &Plain<&B::OnLongTapEndEvent>},
    {GestureKind::DragStart, &OneFingerPosition<&B::OnDragStartEvent>},
    {GestureKind::Drag, &OneFingerPosition<&B::OnDragEvent>},
    {GestureKind::DragEnd, &DragEnd},
    {GestureKind::PinchIn, &PinchStep<&B::OnPinchInEvent>},
    {GestureKind::PinchOut, &PinchStep<&B::OnPinchOutEvent>},
    {GestureKind::PinchEnd, &Plain<&B::OnPinchEndEvent>},
    {GestureKind::TouchStart, &Position<&B::OnTouchStartEvent>},
    {GestureKind::TouchDown, &Position<&B::OnTouchDownEvent>},
    {GestureKind::TouchUp, &Position<&B::OnTouchUpEvent>},
    {GestureKind::TouchStart2Fingers, &Plain<&B::OnTouchStart2FingersEvent>},
    {GestureKind::DragEnd2Fingers, &Plain<&B::OnTouchEnd2FingersEvent>},
    {GestureKind::SwipeStart, &Position<&B::OnSwipeStartEvent>},
    {GestureKind::Swipe, &Position<&B::OnSwipeEvent>},
    {GestureKind::SwipeEnd, &Position<&B::OnSwipeEndEvent>},
    {GestureKind::Swipe2FingersStart, &Plain<&B::OnSwipe2FingersStartEvent>},
    {GestureKind::Swipe2Fingers, &Plain<&B::OnSwipe2FingersEvent>},
    {GestureKind::Swipe2FingersEnd, &Plain<&B::OnSwipe2FingersEndEvent>},
    {GestureKind::Cancel, &Plain<&B::OnCancelEvent>},
    {GestureKind::Cancel2Fingers, &Plain<&B::OnCancel2FingersEvent>},
    {GestureKind::OverUIElement, &Plain<&B::OnClickUIEvent>},
    {GestureKind::UIElementTouchUp, &Plain<&B::OnUIElementTouchUp>},
}};

}  // namespace

// Creates the bridge on first use, and again on the first call after it has been destroyed. A new
// bridge starts with no subscribers and with the settings of InitEasyTouch, so scripts must
// subscribe and configure again.
platform::Handle<EasyTouchListener> EasyTouchListener::Instance() {
  if (!instance_) {
    auto object = platform::GameObject::Create(kObjectName);
    auto bridge = object->AddComponent<EasyTouchListener>();
    // The recogniser is linked only after the bridge's constructor has run. That works because
    // InitDelegate uses just the static events, but InitEasyTouch must come later, as Recognizer()
    // throws until the link exists.
    bridge->recognizer_ = object->AddComponent<GestureRecognizer>();
    // Keeps the object, and with it the script subscriptions, across scene loads.
    platform::DontDestroyOnLoad(*object);
    instance_ = bridge;
    bridge->InitEasyTouch();
  }
  return instance_;
}

void EasyTouchListener::Destroy() {
  platform::Trace().Record("camera", "EasyTouchListener.Destroy");
  EasyTouchListener* bridge = instance_.Get();
  // Cleared before the object goes, so a call to Instance() during the teardown gets a new bridge
  // instead of the dying one. OnDestroy then finds that instance_ is not itself and leaves the new
  // one in place.
  instance_ = {};
  if (bridge != nullptr) platform::DestroyImmediate(bridge->Owner());
}

EasyTouchListener::EasyTouchListener() {
  InitDelegate();
}

// Each handler captures this and is registered under it as the key, which is how OnDestroy finds
// it again. The handlers must come off before the bridge dies, or the static events would call
// into a dead object.
void EasyTouchListener::InitDelegate() {
  for (const auto& route : kRoutes)
    GestureRecognizer::On(route.kind).Add(this, [this, forward = route.forward](const Gesture& g) {
      forward(*this, g);
    });
  // Counts the rounds of registration, so that OnDestroy can run one round of removal for each.
  ++registrations_;
}

void EasyTouchListener::OnDestroy() {
  for (; registrations_ > 0; --registrations_)
    for (const auto& route : kRoutes) GestureRecognizer::On(route.kind).Remove(this);
  // Subscribers go with the bridge, whatever destroys it.
  if (instance_.Get() == this) instance_ = {};
}

// Raised from Update, once per call, with the frame time as a float.
void EasyTouchListener::Update() {
  if (OnLateUpdate.Size() > 0) OnLateUpdate.Raise(static_cast<float>(platform::Time::DeltaTime()));
}

// The single way to the recogniser for the methods below, so that each of them fails with a clear
// error instead of following an empty handle.
platform::GestureRecognizer& EasyTouchListener::Recognizer() const {
  if (!recognizer_) throw std::logic_error("EasyTouchListener has no live gesture recogniser");
  return *recognizer_;
}

// Starting values only: the twist and two-finger swipe switches below can turn those gestures back
// on for the life of this recogniser.
void EasyTouchListener::InitEasyTouch() {
  auto& s = Recognizer().Settings();
  s.enableSwipe2Fingers = false;
  s.minPinchLength = 0;
  s.enableTwist = false;
  s.priority = platform::GesturePriority::Tap;
}

void EasyTouchListener::SetThisEnable(bool on) {
  Recognizer().Settings().enabled = on;
}
void EasyTouchListener::Set2FingersGestureSwitch(bool on) {
  Recognizer().Settings().enable2Fingers = on;
}
void EasyTouchListener::SetPinchSwitch(bool on) {
  Recognizer().Settings().enablePinch = on;
}
void EasyTouchListener::SetTwistSwitch(bool on) {
  Recognizer().Settings().enableTwist = on;
}
void EasyTouchListener::Set2FingersSwipeSwitch(bool on) {
  Recognizer().Settings().enableSwipe2Fingers = on;
}
void EasyTouchListener::SetLongTapTime(float seconds) {
  Recognizer().Settings().longTapTime = seconds;
}
void EasyTouchListener::SetIsAutoSelete(bool on) {
  Recognizer().Settings().autoSelect = on;
}
void EasyTouchListener::Set3DPickAbleLayers(int mask) {
  Recognizer().Settings().pickableLayers3D = mask;
}
void EasyTouchListener::Set2DPickAbleLayers(int mask) {
  auto& s = Recognizer().Settings();
  // Here -1 means no 2D picking at all, not a mask with every bit set. The stored layer mask is
  // left as it was, and any other value turns picking back on. Set3DPickAbleLayers has no such
  // case and stores -1 as a mask.
  if (mask == -1) {
    s.enable2DPicking = false;
    return;
  }
  s.enable2DPicking = true;
  s.pickableLayers2D = mask;
}
void EasyTouchListener::AddCamera(platform::Handle<platform::Camera> camera, bool isGUi) {
  Recognizer().AddCamera(std::move(camera), isGUi);
}
void EasyTouchListener::RemoveTouchCamera(const platform::Handle<platform::Camera>& camera) {
  Recognizer().RemoveCamera(camera);
}

// Works only on a virtual camera that has a follow stage; without one it throws, naming the
// camera, so a script error points at the object to look at.
void EasyTouchListener::SetFollowOffset(platform::VirtualCamera& vCamera, glm::vec3 offset) {
  platform::FollowStage* follow = vCamera.Follow();
  if (follow == nullptr)
    throw std::invalid_argument("SetFollowOffset: virtual camera '" + vCamera.Owner().Name() +
                                "' has no fixed-offset follow stage");
  follow->offset = offset;
}
// Writes the size straight to the lens, with no limits applied here; keeping it in range is up to
// the caller.
void EasyTouchListener::SetVCameraOrtSize(platform::VirtualCamera& camera, float ortSize) {
  camera.GetLens().orthographicSize = ortSize;
}
float EasyTouchListener::GetVCameraOrtSize(const platform::VirtualCamera& camera) const {
  return camera.GetLens().orthographicSize;
}
void EasyTouchListener::SetBrainTime(platform::CameraBrain& cb, float time) {
  cb.SetDefaultBlendTime(time);
}

// Uses no state of the bridge. The result is empty when nothing on the given layers is hit within
// maxDistance.
std::optional<platform::RaycastHit> EasyTouchListener::Raycast(const platform::Ray& ray, float maxDistance,
                                                               int layerMask) const {
  return platform::Physics::Raycast(ray, maxDistance, layerMask);
}

}  // namespace zt::camera
