#include "platform/engine/routine.hpp"

namespace zt::platform {

namespace {
// Frame deltas add up with rounding error; a wait due at exactly N frames must not slip a frame.
constexpr double kTimeSlack = 1e-7;
}  // namespace

bool WaitSeconds::Ready(const RoutineTime& now) {
  return now.scaledTime + kTimeSlack >= due_;
}
bool WaitRealtime::Ready(const RoutineTime& now) {
  return now.unscaledTime + kTimeSlack >= due_;
}

}  // namespace zt::platform
