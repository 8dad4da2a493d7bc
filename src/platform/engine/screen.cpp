/*
 * Static accessors over the ScreenState of the current engine, so switching engines switches the
 * values. Nothing is cached here.
 */
#include "platform/engine/screen.hpp"

#include <cmath>
#include <string>

#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"

namespace zt::platform {

namespace {
ScreenState& Facts() {
  return Engine::Current().GetScreen();
}
}  // namespace

int Screen::Width() {
  return Facts().width;
}
int Screen::Height() {
  return Facts().height;
}
// Bad sizes throw before anything changes. 1920 by 1080 gives a safe area of {0, 0, 1920, 1080},
// so a custom area must be set afterwards; the orientation stays as it was.
void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("screen size must be positive, got " + std::to_string(width) + "x" +
                                std::to_string(height));
  auto& s = Facts();
  s.width = width;
  s.height = height;
  s.safeArea = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}
float Screen::Dpi() {
  return Facts().dpi;
}
void Screen::SetDpi(float dpi) {
  // Written as a negation so that NaN, which fails every comparison, is rejected too.
  if (!(dpi > 0) || !std::isfinite(dpi)) throw std::invalid_argument("screen dpi must be positive");
  Facts().dpi = dpi;
}
Rect Screen::SafeArea() {
  return Facts().safeArea;
}
void Screen::SetSafeArea(Rect area) {
  Facts().safeArea = area;
}
ScreenOrientation Screen::Orientation() {
  return Facts().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
  Facts().orientation = orientation;
}
int Screen::SleepTimeout() {
  return Facts().sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
  Trace().Record("engine", "Screen.sleepTimeout", std::to_string(timeout));
  Facts().sleepTimeout = timeout;
}
// Writes through this reference skip the setters' checks and the call trace.
ScreenState& Screen::State() {
  return Facts();
}

}  // namespace zt::platform
