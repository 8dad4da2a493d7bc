#pragma once
// Where frame deltas come from. ManualClock: tests (and the runner's --fast mode) decide every
// delta; RealClock: the wall clock, sleeping until the next frame is due at the target rate.
#include <chrono>

namespace zt::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock was made (Time::RealtimeSinceStartup).
  virtual double Now() const = 0;
  // Waits, if this clock waits, until the next frame is due and returns the unscaled delta since
  // the previous frame. `targetFrameRate` <= 0 means the platform default.
  virtual double NextFrameDelta(int targetFrameRate) = 0;
};

// Frames per second used when the target frame rate is unset (<= 0).
inline constexpr int kDefaultFrameRate = 30;

class ManualClock final : public Clock {
 public:
  // A delta of 0 or less follows the target frame rate.
  explicit ManualClock(double frameDelta = 0) : frameDelta_(frameDelta) {}
  double Now() const override { return now_; }
  double NextFrameDelta(int targetFrameRate) override;
  void SetFrameDelta(double seconds) { frameDelta_ = seconds; }
  double FrameDelta() const { return frameDelta_; }
  // Moves the clock without a frame (e.g. to simulate a stall before the next one).
  void Advance(double seconds) {
    now_ += seconds;
    pendingExtra_ += seconds;
  }

 private:
  double frameDelta_;
  double now_ = 0;
  double pendingExtra_ = 0;
};

class RealClock final : public Clock {
 public:
  // With `sleep` false, frames run back to back (deltas are still measured).
  explicit RealClock(bool sleep = true);
  double Now() const override;
  double NextFrameDelta(int targetFrameRate) override;

 private:
  using SteadyClock = std::chrono::steady_clock;
  bool sleep_;
  SteadyClock::time_point start_;
  SteadyClock::time_point lastFrame_;
  SteadyClock::time_point nextDue_;
};

}  // namespace zt::platform
