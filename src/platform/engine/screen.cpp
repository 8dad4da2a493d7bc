/*
 * Keeps the screen's settings and pixels in the current engine's ScreenState, which the static
 * methods reach through Facts() on each call. Pixel access goes through Offset(), which checks the
 * coordinates and finds the byte, and Buffer(), which creates the pixels on first use.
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

std::vector<std::uint8_t>& Buffer() {
  auto& s = Facts();
  // Widened before multiplying, so a large screen doesn't overflow int.
  const auto size = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
  if (s.frameBuffer.size() != size) {
    s.frameBuffer.assign(size, 0);
    // Alpha is the last of each pixel's four bytes: a 2x1 screen has 8 bytes, with 255 at 3 and 7.
    for (std::size_t alpha = 3; alpha < size; alpha += 4) s.frameBuffer[alpha] = 255;
  }
  return s.frameBuffer;
}

std::size_t Offset(int x, int y) {
  const auto& s = Facts();
  if (x < 0 || y < 0 || x >= s.width || y >= s.height)
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                            std::to_string(s.width) + "x" + std::to_string(s.height) + " screen");
  // Rows follow each other without padding, four bytes per pixel: on a screen 1080 wide, pixel (2,
  // 1) starts at (1 * 1080 + 2) * 4 = 4328.
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)) * 4;
}
}  // namespace

int Screen::Width() {
  return Facts().width;
}
int Screen::Height() {
  return Facts().height;
}
void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("screen size must be positive, got " + std::to_string(width) + "x" +
                                std::to_string(height));
  auto& s = Facts();
  s.width = width;
  s.height = height;
  // This overwrites a custom safe area, so call SetSafeArea after SetResolution, not before.
  s.safeArea = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}
float Screen::Dpi() {
  return Facts().dpi;
}
void Screen::SetDpi(float dpi) {
  // Written as !(dpi > 0) because comparisons with NaN are false, so NaN is refused too; isfinite
  // then refuses infinity.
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
const std::vector<std::uint8_t>& Screen::FrameBuffer() {
  return Buffer();
}
Rgba Screen::GetPixel(int x, int y) {
  // Offset comes first, so a pixel outside the screen throws before the buffer is created or
  // changed.
  const auto at = Offset(x, y);
  const auto& buffer = Buffer();
  return {buffer[at], buffer[at + 1], buffer[at + 2], buffer[at + 3]};
}
void Screen::SetPixel(int x, int y, Rgba color) {
  const auto at = Offset(x, y);
  auto& buffer = Buffer();
  for (std::size_t i = 0; i < 4; ++i) buffer[at + i] = color[i];
}
void Screen::FillFrameBuffer(Rgba color) {
  auto& buffer = Buffer();
  for (std::size_t at = 0; at < buffer.size(); at += 4)
    for (std::size_t i = 0; i < 4; ++i) buffer[at + i] = color[i];
}
// Hands out the live state, so writes through it skip the setters' range checks, the safe area
// reset and the trace entry.
ScreenState& Screen::State() {
  return Facts();
}

}  // namespace zt::platform
