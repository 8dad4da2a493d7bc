/*
 * Produces the time step of each frame, computed by ManualClock and measured on the steady clock
 * by RealClock. Both turn the target rate into a period through FramePeriod.
 */
#include "platform/engine/clock.hpp"

#include <thread>

namespace zt::platform {

namespace {
double FramePeriod(int targetFrameRate) {
  // A rate of 50 gives 0.02 s; 0 or -1 falls back to 1/30 s.
  return 1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate);
}
}  // namespace

double ManualClock::NextFrameDelta(int targetFrameRate) {
  double delta = frameDelta_ > 0 ? frameDelta_ : FramePeriod(targetFrameRate);
  // Advance has already moved now_, so only the frame's own delta is added here. With a delta of
  // 0.1 after Advance(2), now_ goes from 2 to 2.1 and the call returns 2.1.
  now_ += delta;
  delta += pendingExtra_;
  pendingExtra_ = 0;
  return delta;
}

RealClock::RealClock(bool sleep)
    : sleep_(sleep), start_(SteadyClock::now()), lastFrame_(start_), nextDue_(start_) {}

double RealClock::Now() const {
  return std::chrono::duration<double>(SteadyClock::now() - start_).count();
}

double RealClock::NextFrameDelta(int targetFrameRate) {
  auto period = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(FramePeriod(targetFrameRate)));
  if (sleep_) {
    // Counting from the previous due time rather than from now keeps small oversleeps from adding
    // up.
    nextDue_ += period;
    auto now = SteadyClock::now();
    // After a stall, start counting afresh instead of racing to catch up.
    if (nextDue_ < now - period) nextDue_ = now;
    std::this_thread::sleep_until(nextDue_);
  }
  auto now = SteadyClock::now();
  double delta = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  return delta;
}

}  // namespace zt::platform
