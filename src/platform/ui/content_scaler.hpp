#pragma once
// How the UI toolkit scales its content to the screen: a design resolution and which screen side
// the design must match. The scale factor is screen pixels per design unit.
#include <string_view>

namespace zt::platform {

enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, MatchWidth = 1, MatchHeight = 2 };

std::string_view ScreenMatchModeName(ScreenMatchMode mode);

struct UIContentScaler {
  int designResolutionX = 0;  // 0: no design resolution, scale factor 1
  int designResolutionY = 0;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

  // Screen pixels per design unit for a screen of this size.
  float ScaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace zt::platform
