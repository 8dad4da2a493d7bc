#pragma once
// Engine time. The engine advances it once per frame from its clock; the static Time accessors
// read the current engine's time (and throw when no engine exists).
#include <cstdint>

namespace zt::platform {

class EngineTime {
 public:
  double DeltaTime() const;  // scaled; the fixed step length inside FixedUpdate
  double UnscaledDeltaTime() const { return unscaledDelta_; }
  double TimeScale() const { return timeScale_; }
  // Non-negative and finite; recorded in the call trace.
  void SetTimeScale(double scale);
  std::int64_t FrameCount() const { return frameCount_; }
  double ScaledTime() const { return scaledTime_; }      // scaled seconds since start
  double UnscaledTime() const { return unscaledTime_; }  // unscaled seconds since start
  double RealtimeSinceStartup() const { return realtime_; }
  double FixedDeltaTime() const { return fixedDelta_; }
  void SetFixedDeltaTime(double seconds);  // positive
  double FixedTime() const { return fixedTime_; }
  // The most scaled time one frame may feed into fixed steps.
  double MaximumDeltaTime() const { return maximumDelta_; }
  void SetMaximumDeltaTime(double seconds);
  bool InFixedStep() const { return inFixedStep_; }

  // Frame machinery.
  void BeginFrame(double unscaledDelta, double realtime);
  void SetRealtime(double realtime) { realtime_ = realtime; }
  // Number of fixed steps due this frame; advances the fixed clock.
  int TakeFixedSteps();
  void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }

 private:
  double delta_ = 0;
  double unscaledDelta_ = 0;
  double timeScale_ = 1;
  std::int64_t frameCount_ = 0;
  double scaledTime_ = 0;
  double unscaledTime_ = 0;
  double realtime_ = 0;
  double fixedDelta_ = 0.02;
  double fixedTime_ = 0;
  double fixedBacklog_ = 0;
  double maximumDelta_ = 1.0 / 3.0;
  bool inFixedStep_ = false;
};

class Time {
 public:
  static double DeltaTime();
  static double UnscaledDeltaTime();
  static double TimeScale();
  static void SetTimeScale(double scale);
  static std::int64_t FrameCount();
  static double ScaledTime();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static double FixedDeltaTime();
  static void SetFixedDeltaTime(double seconds);
  static double FixedTime();
};

}  // namespace zt::platform
