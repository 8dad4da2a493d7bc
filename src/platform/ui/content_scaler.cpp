/*
 * Turns a screen size and a design resolution into one scale factor, taken from the width ratio,
 * the height ratio or the smaller of both.
 */
#include "platform/ui/content_scaler.hpp"

#include <algorithm>

namespace zt::platform {

std::string_view ScreenMatchModeName(ScreenMatchMode mode) {
  switch (mode) {
    case ScreenMatchMode::MatchWidthOrHeight:
      return "MatchWidthOrHeight";
    case ScreenMatchMode::MatchWidth:
      return "MatchWidth";
    case ScreenMatchMode::MatchHeight:
      return "MatchHeight";
  }
  return "Unknown";
}

float UIContentScaler::ScaleFactor(int screenWidth, int screenHeight) const {
  // A size of zero or less on either side means there is no usable ratio; this also keeps the
  // divisions below from dividing by zero.
  if (designResolutionX <= 0 || designResolutionY <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  const float byWidth = static_cast<float>(screenWidth) / static_cast<float>(designResolutionX);
  const float byHeight = static_cast<float>(screenHeight) / static_cast<float>(designResolutionY);
  switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidth:
      return byWidth;
    case ScreenMatchMode::MatchHeight:
      return byHeight;
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // The smaller ratio lets the whole design fit: 1920x1080 on a 2400x1080 screen gives 1.25 and
  // 1.0, so 1.0 is used.
  return std::min(byWidth, byHeight);
}

}  // namespace zt::platform
