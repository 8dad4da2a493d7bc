#pragma once
// What the gesture recogniser reports: one record per recognised gesture.
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"

namespace zt::platform {

enum class GestureKind : int {
  SimpleTap,
  DoubleTap,
  LongTapStart,
  LongTap,
  LongTapEnd,
  DragStart,
  Drag,
  DragEnd,
  SwipeStart,
  Swipe,
  SwipeEnd,
  Swipe2FingersStart,
  Swipe2Fingers,
  Swipe2FingersEnd,
  Pinch,  // the signed change, positive when the fingers open
  PinchIn,
  PinchOut,
  PinchEnd,
  TouchStart,
  TouchDown,
  TouchUp,
  TouchStart2Fingers,
  DragEnd2Fingers,
  Cancel,
  Cancel2Fingers,
  OverUIElement,
  UIElementTouchUp,
};
inline constexpr int kGestureKindCount = static_cast<int>(GestureKind::UIElementTouchUp) + 1;

std::string_view GestureKindName(GestureKind kind);

struct Gesture {
  GestureKind kind = GestureKind::SimpleTap;
  int fingerCount = 1;
  glm::vec2 position{0.0f};       // pixels from the bottom-left corner
  glm::vec2 deltaPosition{0.0f};  // movement since the previous report
  float deltaTime = 0.0f;         // seconds since the previous report
  float deltaPinch = 0.0f;        // change of finger distance, in pixels
  Handle<GameObject> pickedObject;
};

}  // namespace zt::platform
