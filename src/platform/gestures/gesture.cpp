/*
 * Turns a gesture kind into its text by using the enum value as an index into a fixed table. The
 * recogniser appends that text to the context it passes when it raises a gesture's event.
 */
#include "platform/gestures/gesture.hpp"

#include <array>

namespace zt::platform {

// The returned view points at string literals, so it stays valid for the whole run and needs no
// copy.
std::string_view GestureKindName(GestureKind kind) {
  // The order must match GestureKind exactly: Drag has the value 6 and reads names[6], "Drag". A
  // kind inserted in the enum needs its name at the same place, or the later kinds read their
  // neighbours' names. The compiler refuses too many names, but too few leave empty texts at the
  // end without an error. The length comes from the last enumerator, so a kind added after
  // UIElementTouchUp also needs kGestureKindCount changed.
  static constexpr std::array<std::string_view, kGestureKindCount> names = {"SimpleTap",
                                                                            "DoubleTap",
                                                                            "LongTapStart",
                                                                            "LongTap",
                                                                            "LongTapEnd",
                                                                            "DragStart",
                                                                            "Drag",
                                                                            "DragEnd",
                                                                            "SwipeStart",
                                                                            "Swipe",
                                                                            "SwipeEnd",
                                                                            "Swipe2FingersStart",
                                                                            "Swipe2Fingers",
                                                                            "Swipe2FingersEnd",
                                                                            "Pinch",
                                                                            "PinchIn",
                                                                            "PinchOut",
                                                                            "PinchEnd",
                                                                            "TouchStart",
                                                                            "TouchDown",
                                                                            "TouchUp",
                                                                            "TouchStart2Fingers",
                                                                            "DragEnd2Fingers",
                                                                            "Cancel",
                                                                            "Cancel2Fingers",
                                                                            "OverUIElement",
                                                                            "UIElementTouchUp"};
  // A negative value becomes a huge unsigned one, so the single comparison below catches values on
  // both sides of the range.
  const auto index = static_cast<std::size_t>(kind);
  return index < names.size() ? names[index] : std::string_view("Unknown");
}

}  // namespace zt::platform
