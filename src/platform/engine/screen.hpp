#pragma once
// Screen facts of the current engine, all settable (a headless screen has no hardware), and the
// screen's RGBA frame buffer, which tests and render layers write.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace zt::platform {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const Rect&) const = default;
};

enum class ScreenOrientation : int {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5
};

// Screen::SetSleepTimeout value: the screen never dims.
inline constexpr int kSleepNever = -1;
inline constexpr int kSleepSystemSetting = -2;

struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 420.0f;
  Rect safeArea{0, 0, 1080, 1920};
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int sleepTimeout = kSleepSystemSetting;
  // RGBA, width * height * 4 bytes, the bottom row first (as screen rectangles count); empty
  // until first used at this size.
  std::vector<std::uint8_t> frameBuffer;
};

using Rgba = std::array<std::uint8_t, 4>;

class Screen {
 public:
  static int Width();
  static int Height();
  // Also resets the safe area to the whole screen.
  static void SetResolution(int width, int height);
  static float Dpi();
  static void SetDpi(float dpi);  // > 0
  static Rect SafeArea();
  static void SetSafeArea(Rect area);
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
  static int SleepTimeout();
  static void SetSleepTimeout(int timeout);  // recorded in the call trace

  // The frame buffer at the screen's size: opaque black when first used or after the resolution
  // changed. Pixels are counted from the bottom-left; one outside the screen throws
  // std::out_of_range.
  static const std::vector<std::uint8_t>& FrameBuffer();
  static Rgba GetPixel(int x, int y);
  static void SetPixel(int x, int y, Rgba color);
  static void FillFrameBuffer(Rgba color);

  static ScreenState& State();
};

}  // namespace zt::platform
