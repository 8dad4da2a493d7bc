#pragma once
// Keyboard and touch state as the frame sees it. Tests (or a later input layer) press and release
// keys and put fingers down, move and lift them at any time on the main thread; the change becomes
// visible in the next frame's input phase: GetKeyDown / GetKeyUp are true for that one frame,
// GetKey while the key is held. A finger shows one phase per frame: a finger that goes down and
// moves or lifts before a frame runs shows Began in that frame and the rest in the following ones.
#include <map>
#include <set>
#include <vector>

#include <glm/vec2.hpp>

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

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // pixels from the bottom-left corner of the screen
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class InputState {
 public:
  void Press(KeyCode key) { changes_.push_back({key, true}); }
  void Release(KeyCode key) { changes_.push_back({key, false}); }
  bool GetKey(KeyCode key) const { return held_.contains(key); }
  bool GetKeyDown(KeyCode key) const { return down_.contains(key); }
  bool GetKeyUp(KeyCode key) const { return up_.contains(key); }
  bool AnyKey() const { return !held_.empty(); }
  bool AnyKeyDown() const { return !down_.empty(); }

  void TouchDown(int fingerId, glm::vec2 position) {
    touchChanges_.push_back({fingerId, position, TouchPhase::Began});
  }
  void TouchMove(int fingerId, glm::vec2 position) {
    touchChanges_.push_back({fingerId, position, TouchPhase::Moved});
  }
  void TouchUp(int fingerId, glm::vec2 position) {
    touchChanges_.push_back({fingerId, position, TouchPhase::Ended});
  }
  // The fingers of this frame, by finger id (lifted ones for the frame they lift in).
  const std::vector<Touch>& Touches() const { return touches_; }

  // Frame machinery: applies the changes made since the last frame.
  void BeginFrame();

 private:
  struct TouchChange {
    int fingerId;
    glm::vec2 position;
    TouchPhase phase;
  };
  void ApplyTouches();

  struct Change {
    KeyCode key;
    bool pressed;
  };
  std::vector<Change> changes_;
  std::set<KeyCode> held_;
  std::set<KeyCode> down_;
  std::set<KeyCode> up_;
  std::vector<TouchChange> touchChanges_;
  std::map<int, Touch> fingers_;
  std::vector<Touch> touches_;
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
  static const std::vector<Touch>& Touches();
};

}  // namespace zt::platform
