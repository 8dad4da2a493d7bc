#pragma once
// Keyboard state as the frame sees it. Tests (or a later input layer) press and release keys at
// any time on the main thread; the change becomes visible in the next frame's input phase:
// GetKeyDown / GetKeyUp are true for that one frame, GetKey while the key is held.
#include <set>
#include <vector>

namespace zt::platform {

// Values as the engine numbers them (the Escape key is 27).
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  F1 = 282,
  F2 = 283,
  F12 = 293,
  Menu = 319,
};

class InputState {
 public:
  void Press(KeyCode key) { changes_.push_back({key, true}); }
  void Release(KeyCode key) { changes_.push_back({key, false}); }
  bool GetKey(KeyCode key) const { return held_.contains(key); }
  bool GetKeyDown(KeyCode key) const { return down_.contains(key); }
  bool GetKeyUp(KeyCode key) const { return up_.contains(key); }
  bool AnyKeyDown() const { return !down_.empty(); }

  // Frame machinery: applies the changes made since the last frame.
  void BeginFrame();

 private:
  struct Change {
    KeyCode key;
    bool pressed;
  };
  std::vector<Change> changes_;
  std::set<KeyCode> held_;
  std::set<KeyCode> down_;
  std::set<KeyCode> up_;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKeyDown();
  static void Press(KeyCode key);
  static void Release(KeyCode key);
  // A press and its release, both seen by the next frame (GetKeyDown and GetKeyUp both true).
  static void Tap(KeyCode key);
};

}  // namespace zt::platform
