/*
 * Turns each frame's touches into gestures. Recognize runs in the input phase and feeds one or two
 * touches to a state machine held in mode_; Report stamps the time, and Publish picks the object
 * under the finger, stores the gesture in frame_ and raises its event. One recogniser is live at a
 * time, and the stored gestures count for the frame they were made in. Picking tries 3D colliders
 * first, then 2D boxes if enabled.
 */
#include "platform/gestures/gesture_recognizer.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/log_console.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_2d.hpp"

namespace zt::platform {

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::Awake() {
  // A second recogniser adds no hook, so touches aren't reported twice.
  if (live_) {
    Console().LogError("a GestureRecognizer is already live; this one on '" + Owner().Name() +
                       "' stays idle");
    return;
  }
  live_ = HandleOf(this);
  hook_ = Engine::Current().AddFrameHook(FramePhase::InputAndMessages, [this] { Recognize(); });
}

void GestureRecognizer::OnDestroy() {
  if (hook_ != 0)
    if (auto* engine = Engine::CurrentOrNull()) engine->RemoveFrameHook(hook_);
  hook_ = 0;
  // An idle duplicate must not clear the live recogniser's state, so this happens only if this one
  // is live or the live handle is dead.
  if (live_.Get() == this || live_.Get() == nullptr) {
    live_ = {};
    frame_.clear();
    currentFrame_ = -1;
  }
}

void GestureRecognizer::AddCamera(Handle<Camera> camera, bool isGui) {
  if (!camera) return;
  // Removing first keeps one entry per camera; adding it again updates isGui and moves it to the
  // end.
  RemoveCamera(camera);
  settings_.cameras.push_back({std::move(camera), isGui});
}

void GestureRecognizer::RemoveCamera(const Handle<Camera>& camera) {
  std::erase_if(settings_.cameras, [&](const PickingCamera& c) { return c.camera == camera; });
}

GestureEvent& GestureRecognizer::On(GestureKind kind) {
  return events_.at(static_cast<std::size_t>(kind));
}

std::optional<Gesture> GestureRecognizer::Current() {
  auto frame = FrameGestures();
  if (frame.empty()) return std::nullopt;
  return std::move(frame.back());
}

std::vector<Gesture> GestureRecognizer::FrameGestures() {
  auto* engine = Engine::CurrentOrNull();
  // Before Recognize has run in a frame, frame_ still holds older gestures; the frame number keeps
  // them from being returned as new.
  if (!engine || currentFrame_ != engine->GetTime().FrameCount()) return {};
  return frame_;
}

Handle<GestureRecognizer> GestureRecognizer::Live() {
  return live_ ? live_ : Handle<GestureRecognizer>();
}

double GestureRecognizer::Now() const {
  return Engine::Current().GetTime().UnscaledTime();
}

void GestureRecognizer::Report(GestureKind kind, int fingers, glm::vec2 position, glm::vec2 delta,
                               float deltaPinch) {
  const double now = Now();
  // The time is measured from the last report of whatever kind, so a Drag sent right after
  // TouchDown at the same clock time has deltaTime 0.
  Gesture g{kind, fingers, position, delta, static_cast<float>(now - lastReport_), deltaPinch, {}};
  lastReport_ = now;
  Publish(std::move(g));
}

void GestureRecognizer::Publish(Gesture g) {
  // A gesture that already carries an object, as an injected one may, keeps it.
  if (settings_.autoSelect && g.pickedObject.Empty()) g.pickedObject = Pick(g.position);
  const GestureKind kind = g.kind;
  // Stored before the event is raised, so a handler that asks for Current() gets this gesture.
  frame_.push_back(g);
  On(kind).Raise(g, "GestureRecognizer." + std::string(GestureKindName(kind)));
}

Handle<GameObject> GestureRecognizer::Pick(glm::vec2 position) const {
  std::vector<Handle<Camera>> cameras;
  for (const auto& c : settings_.cameras)
    if (!c.isGui && c.camera) cameras.push_back(c.camera);
  // The main camera stands in only when no live non-GUI camera is registered.
  if (cameras.empty())
    if (auto main = Camera::Main()) cameras.push_back(main);
  std::optional<RaycastHit> nearest;
  for (const auto& camera : cameras) {
    auto hit = Physics::Raycast(camera->ScreenPointToRay(position.x, position.y), kUnlimitedDistance,
                                settings_.pickableLayers3D);
    // Strictly less, so at equal distances the earlier camera's hit stays.
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  }
  if (nearest) return nearest->collider->OwnerHandle();
  return settings_.enable2DPicking ? Pick2D(cameras, position) : Handle<GameObject>();
}

Handle<GameObject> GestureRecognizer::Pick2D(const std::vector<Handle<Camera>>& cameras,
                                             glm::vec2 position) const {
  // The finger's world point is where its ray leaves the camera; of the boxes holding it, the one
  // whose object stands nearest in front of the camera wins.
  Handle<BoxCollider2D> best;
  float bestDepth = 0;
  for (const auto& camera : cameras) {
    const Ray ray = camera->ScreenPointToRay(position.x, position.y);
    const glm::vec3 eye = camera->Owner().Position();
    const glm::vec3 forward = Forward(camera->Owner().WorldRotation());
    for (const auto& box : Physics2D::OverlapPointAll(glm::vec2(ray.origin), settings_.pickableLayers2D)) {
      // Depth is the distance along the view direction, not the straight line: with the eye at z
      // -10 looking along +z, boxes at z 0 and z -2 have depths 10 and 8, and the second wins.
      const float depth = glm::dot(box->Owner().Position() - eye, forward);
      if (!best || depth < bestDepth) {
        best = box;
        bestDepth = depth;
      }
    }
  }
  return best ? best->OwnerHandle() : Handle<GameObject>();
}

void GestureRecognizer::Recognize() {
  if (!IsActiveAndEnabled() || live_.Get() != this) return;
  frame_.clear();
  currentFrame_ = Engine::Current().GetTime().FrameCount();
  std::vector<Gesture> injected;
  // Swapped out before publishing, so gestures that handlers inject now wait for the next frame.
  // While settings_.enabled is false, they are dropped.
  injected.swap(injected_);
  if (!settings_.enabled) return;
  for (auto& g : injected) Publish(std::move(g));
  const auto& touches = Engine::Current().GetInput().Touches();
  if (touches.empty()) {
    mode_ = Mode::None;
    return;
  }
  // After a two-finger gesture, a finger still down must not start a tap or drag, so nothing is
  // reported until all touches have ended or gone.
  if (mode_ == Mode::WaitAllUp) {
    if (std::all_of(touches.begin(), touches.end(),
                    [](const Touch& t) { return t.phase == TouchPhase::Ended; }))
      mode_ = Mode::None;
    return;
  }
  if (touches.size() >= 2 && settings_.enable2Fingers)
    TwoFingers(touches[0], touches[1]);
  else if (mode_ != Mode::TwoFingers)
    OneFinger(touches[0]);
}

void GestureRecognizer::OneFinger(const Touch& touch) {
  const glm::vec2 p = touch.position;
  if (touch.phase == TouchPhase::Began) {
    mode_ = Mode::Pending;
    start_ = last_ = p;
    startTime_ = Now();
    Report(GestureKind::TouchStart, 1, p);
  }
  if (mode_ == Mode::None) return;  // a finger left over from a cancelled sequence
  const glm::vec2 step = p - last_;
  last_ = p;
  // Measured from where the finger went down, not from the last frame, so a slow slide also passes
  // the tolerance in the end.
  const bool beyond = glm::distance(p, start_) > settings_.dragTolerance;
  if (touch.phase != TouchPhase::Ended) {
    Report(GestureKind::TouchDown, 1, p, step);
    // One branch runs per frame, so DragStart and LongTapStart aren't joined by Drag or LongTap in
    // the same frame. A long tap turns into a drag only under the Slips priority, and LongTapEnd
    // is sent first.
    if (beyond && (mode_ == Mode::Pending ||
                   (mode_ == Mode::LongTap && settings_.priority == GesturePriority::Slips))) {
      if (mode_ == Mode::LongTap) Report(GestureKind::LongTapEnd, 1, p);
      mode_ = Mode::Drag;
      Report(GestureKind::DragStart, 1, p, step);
    } else if (mode_ == Mode::Drag && step != glm::vec2(0.0f)) {
      Report(GestureKind::Drag, 1, p, step);
    } else if (mode_ == Mode::Pending && Now() - startTime_ >= settings_.longTapTime) {
      mode_ = Mode::LongTap;
      Report(GestureKind::LongTapStart, 1, p);
    } else if (mode_ == Mode::LongTap && touch.phase != TouchPhase::Began) {
      Report(GestureKind::LongTap, 1, p, step);
    }
    return;
  }
  Report(GestureKind::TouchUp, 1, p, step);
  if (mode_ == Mode::Drag) {
    Report(GestureKind::DragEnd, 1, p, step);
  } else if (mode_ == Mode::LongTap) {
    // A pending touch lifted beyond the tolerance matches none of these branches and ends with
    // TouchUp alone.
    Report(GestureKind::LongTapEnd, 1, p);
  } else if (!beyond) {
    const double now = Now();
    // The first tap is reported at once as SimpleTap, without waiting for a second. With
    // doubleTapTime 0.3, taps at 1.0, 1.2 and 1.4 in one place give SimpleTap, DoubleTap,
    // SimpleTap, because the -1 set after a double tap means no earlier tap.
    const bool second = lastTapTime_ >= 0 && now - lastTapTime_ <= settings_.doubleTapTime &&
                        glm::distance(p, lastTapPosition_) <= settings_.dragTolerance;
    Report(second ? GestureKind::DoubleTap : GestureKind::SimpleTap, 1, p);
    lastTapTime_ = second ? -1 : now;
    lastTapPosition_ = p;
  }
  mode_ = Mode::None;
}

void GestureRecognizer::TwoFingers(const Touch& a, const Touch& b) {
  const glm::vec2 mid = (a.position + b.position) * 0.5f;
  const float distance = glm::distance(a.position, b.position);
  if (mode_ != Mode::TwoFingers) {
    // The one-finger gesture is closed first, at last_, which is then overwritten with the
    // midpoint of both fingers.
    if (mode_ == Mode::Drag) Report(GestureKind::DragEnd, 1, last_);
    if (mode_ == Mode::LongTap) Report(GestureKind::LongTapEnd, 1, last_);
    mode_ = Mode::TwoFingers;
    start_ = last_ = mid;
    startDistance_ = lastDistance_ = distance;
    pinching_ = dragging2_ = false;
    Report(GestureKind::TouchStart2Fingers, 2, mid);
  }
  // Checked before last_ moves on, so EndTwoFingers can still work out the final step for DragEnd.
  if (a.phase == TouchPhase::Ended || b.phase == TouchPhase::Ended) {
    EndTwoFingers(mid);
    return;
  }
  const glm::vec2 step = mid - last_;
  last_ = mid;
  Report(GestureKind::TouchDown, 2, mid, step);
  if (!dragging2_ && glm::distance(mid, start_) > settings_.dragTolerance) {
    dragging2_ = true;
    Report(GestureKind::DragStart, 2, mid, step);
  } else if (dragging2_ && step != glm::vec2(0.0f)) {
    Report(GestureKind::Drag, 2, mid, step);
  }
  if (!settings_.enablePinch) return;
  // The inequality matters when the minimum is 0: without it, a pinch would begin before the
  // fingers had moved apart or together.
  if (!pinching_ && std::abs(distance - startDistance_) >= std::max(settings_.minPinchLength, 0.0f) &&
      distance != startDistance_) {
    pinching_ = true;
  }
  // lastDistance_ stays at the start distance until the pinch begins, so the first change holds
  // all the movement so far. With a minimum of 10 and a start of 100, 105 reports nothing, 112
  // gives Pinch 12 and PinchOut 12, then 108 gives Pinch -4 and PinchIn 4.
  const float change = distance - lastDistance_;
  if (pinching_ && change != 0.0f) {
    lastDistance_ = distance;
    Report(GestureKind::Pinch, 2, mid, step, change);
    Report(change > 0 ? GestureKind::PinchOut : GestureKind::PinchIn, 2, mid, step, std::abs(change));
  }
}

void GestureRecognizer::EndTwoFingers(glm::vec2 position) {
  if (pinching_) Report(GestureKind::PinchEnd, 1, position);
  Report(GestureKind::TouchUp, 2, position);
  if (dragging2_) Report(GestureKind::DragEnd, 2, position, position - last_);
  // Sent even when no drag began, unlike the DragEnd above.
  Report(GestureKind::DragEnd2Fingers, 2, position);
  pinching_ = dragging2_ = false;
  mode_ = Mode::WaitAllUp;
}

}  // namespace zt::platform
