/*
 * Turns queued key and touch changes into state that holds for one frame. BeginFrame takes the
 * queues and rebuilds the pressed, released and touch lists, carrying held keys and resting
 * fingers over. The static Input functions forward to the current engine's state and throw when no
 * engine is running.
 */
#include "platform/engine/input.hpp"

#include "platform/engine/engine.hpp"

namespace zt::platform {

void InputState::BeginFrame() {
  down_.clear();
  up_.clear();
  std::vector<Change> changes;
  changes.swap(changes_);
  for (const auto& c : changes) {
    if (c.pressed) {
      // Pressing a held key or releasing one that is up counts for nothing. A press and release in
      // the same batch leave the key in both down_ and up_, but not held.
      if (held_.insert(c.key).second) down_.insert(c.key);
    } else if (held_.erase(c.key) > 0) {
      up_.insert(c.key);
    }
  }
  ApplyTouches();
}

void InputState::ApplyTouches() {
  // Lifted fingers leave; the others rest unless a change moves them.
  std::erase_if(fingers_, [](const auto& f) { return f.second.phase == TouchPhase::Ended; });
  for (auto& [id, touch] : fingers_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = glm::vec2(0.0f);
  }
  // A quick tap therefore spans frames: Began shows in the first, the postponed Ended in the
  // second, and the finger is gone in the third.
  std::set<int> settled;  // fingers that began or ended this frame take no further change
  std::vector<TouchChange> later;
  std::vector<TouchChange> changes;
  changes.swap(touchChanges_);
  for (const auto& c : changes) {
    if (settled.contains(c.fingerId)) {
      later.push_back(c);
      continue;
    }
    auto it = fingers_.find(c.fingerId);
    if (c.phase == TouchPhase::Began) {
      if (it != fingers_.end()) continue;  // already down
      fingers_[c.fingerId] = Touch{c.fingerId, c.position, glm::vec2(0.0f), TouchPhase::Began};
      settled.insert(c.fingerId);
      continue;
    }
    if (it == fingers_.end()) continue;  // not down: nothing to move or lift
    Touch& touch = it->second;
    // Several moves in one frame add up: 10 to 12 to 15 gives a delta of 5.
    touch.deltaPosition += c.position - touch.position;
    touch.position = c.position;
    if (c.phase == TouchPhase::Ended) {
      touch.phase = TouchPhase::Ended;
      settled.insert(c.fingerId);
    } else if (touch.phase != TouchPhase::Began) {
      touch.phase = TouchPhase::Moved;
    }
  }
  touchChanges_ = std::move(later);
  touches_.clear();
  for (const auto& [id, touch] : fingers_) touches_.push_back(touch);
}

namespace {
InputState& State() {
  return Engine::Current().GetInput();
}
}  // namespace

bool Input::GetKey(KeyCode key) {
  return State().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  return State().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return State().GetKeyUp(key);
}
bool Input::AnyKeyDown() {
  return State().AnyKeyDown();
}
void Input::Press(KeyCode key) {
  State().Press(key);
}
void Input::Release(KeyCode key) {
  State().Release(key);
}
void Input::Tap(KeyCode key) {
  State().Press(key);
  State().Release(key);
}
const std::vector<Touch>& Input::Touches() {
  return State().Touches();
}

}  // namespace zt::platform
