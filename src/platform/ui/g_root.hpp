#pragma once
// The root of the UI toolkit's display tree. Its size is the screen's in design units: the
// screen size divided by the content scale factor.
#include "platform/ui/content_scaler.hpp"

namespace zt::platform {

class GRoot {
 public:
  static GRoot& inst();

  // Sets the design resolution and match mode for the current screen (recorded in the trace).
  void SetContentScaleFactor(int designResolutionX, int designResolutionY, ScreenMatchMode mode);
  const UIContentScaler& ContentScaler() const { return scaler_; }
  float ContentScaleFactor() const;

  // Width and height in design units (the current engine's screen).
  float width() const;
  float height() const;

 private:
  GRoot() = default;
  UIContentScaler scaler_;
};

}  // namespace zt::platform
