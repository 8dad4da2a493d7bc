/*
 * Keeps the per-frame clock and the fixed-step clock fed from it, and forwards the static
 * accessors to the current engine's instance. BeginFrame computes the frame's deltas and
 * TakeFixedSteps then turns the scaled one into whole steps, so each belongs once in a frame, in
 * that order. While the in-step flag is set, DeltaTime reports the step length instead.
 */
#include "platform/engine/time.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/trace_text.hpp"

namespace zt::platform {

namespace {
constexpr double kStepSlack = 1e-9;
}

double EngineTime::DeltaTime() const {
  return inFixedStep_ ? fixedDelta_ : delta_;
}

// A refused scale throws before anything is traced. A new one first affects delta_ at the next
// BeginFrame; 0 halts scaled time only.
void EngineTime::SetTimeScale(double scale) {
  if (!std::isfinite(scale) || scale < 0)
    throw std::invalid_argument("time scale must be finite and not negative, got " +
                                detail::TraceNumber(scale));
  Trace().Record("engine", "Time.timeScale", detail::TraceNumber(scale));
  timeScale_ = scale;
}

void EngineTime::SetFixedDeltaTime(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0)
    throw std::invalid_argument("fixed delta time must be positive, got " + detail::TraceNumber(seconds));
  fixedDelta_ = seconds;
}

void EngineTime::SetMaximumDeltaTime(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0)
    throw std::invalid_argument("maximum delta time must be positive, got " + detail::TraceNumber(seconds));
  maximumDelta_ = seconds;
}

void EngineTime::BeginFrame(double unscaledDelta, double realtime) {
  // A negative or non-finite delta becomes 0, so neither clock runs backwards, yet the frame still
  // counts.
  unscaledDelta = std::isfinite(unscaledDelta) ? std::max(unscaledDelta, 0.0) : 0.0;
  ++frameCount_;
  unscaledDelta_ = unscaledDelta;
  delta_ = unscaledDelta * timeScale_;
  scaledTime_ += delta_;
  unscaledTime_ += unscaledDelta;
  realtime_ = realtime;
}

// With a step of 0.02, a delta of 0.05 yields two steps and leaves about 0.01 for later frames.
// The cap discards the excess of a long frame.
int EngineTime::TakeFixedSteps() {
  fixedBacklog_ += std::min(delta_, maximumDelta_);
  int steps = 0;
  // The slack admits a backlog that rounding left just short of a step; that can end slightly
  // below zero, hence the clamp.
  while (fixedBacklog_ + kStepSlack >= fixedDelta_) {
    fixedBacklog_ -= fixedDelta_;
    fixedTime_ += fixedDelta_;
    ++steps;
  }
  if (fixedBacklog_ < 0) fixedBacklog_ = 0;
  return steps;
}

double Time::DeltaTime() {
  return Engine::Current().GetTime().DeltaTime();
}
double Time::UnscaledDeltaTime() {
  return Engine::Current().GetTime().UnscaledDeltaTime();
}
double Time::TimeScale() {
  return Engine::Current().GetTime().TimeScale();
}
void Time::SetTimeScale(double scale) {
  Engine::Current().GetTime().SetTimeScale(scale);
}
std::int64_t Time::FrameCount() {
  return Engine::Current().GetTime().FrameCount();
}
double Time::ScaledTime() {
  return Engine::Current().GetTime().ScaledTime();
}
double Time::UnscaledTime() {
  return Engine::Current().GetTime().UnscaledTime();
}
double Time::RealtimeSinceStartup() {
  // Reads the clock directly, so the value moves on within a frame.
  Engine& engine = Engine::Current();
  return engine.GetClock().Now();
}
double Time::FixedDeltaTime() {
  return Engine::Current().GetTime().FixedDeltaTime();
}
void Time::SetFixedDeltaTime(double seconds) {
  Engine::Current().GetTime().SetFixedDeltaTime(seconds);
}
double Time::FixedTime() {
  return Engine::Current().GetTime().FixedTime();
}

}  // namespace zt::platform
