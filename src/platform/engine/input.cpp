/*
 * Turns queued key changes into per-frame sets of held, pressed and released keys, and forwards
 * the static Input calls to the current engine's state.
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
      // Only a real transition counts: pressing a held key again gives no new key-down.
      if (held_.insert(c.key).second) down_.insert(c.key);
    } else if (held_.erase(c.key) > 0) {
      up_.insert(c.key);
    }
  }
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
// If the key was already held, only the key-up is reported.
void Input::Tap(KeyCode key) {
  State().Press(key);
  State().Release(key);
}

}  // namespace zt::platform
