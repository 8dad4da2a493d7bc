/*
 * Removes, counts and runs handlers in one vector kept in registration order, which is also the
 * order they run in.
 */
#include "platform/gestures/gesture_event.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace zt::platform {

bool GestureEvent::Remove(const void* key) {
  auto it =
      std::find_if(handlers_.rbegin(), handlers_.rend(), [key](const Entry& e) { return e.key == key; });
  if (it == handlers_.rend()) return false;
  // A reverse iterator's base() is one past its element, so stepping on first gives the match
  // itself: for index 2, base() is 3 and next(it).base() is 2.
  handlers_.erase(std::next(it).base());
  return true;
}

std::size_t GestureEvent::Count(const void* key) const {
  return static_cast<std::size_t>(
      std::count_if(handlers_.begin(), handlers_.end(), [key](const Entry& e) { return e.key == key; }));
}

void GestureEvent::Raise(const Gesture& gesture, const std::string& context) const {
  const std::vector<Entry> copy = handlers_;
  for (const auto& entry : copy) RunGuarded(context, [&] { entry.handler(gesture); });
}

}  // namespace zt::platform
