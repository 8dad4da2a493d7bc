#pragma once
// The root of the UI toolkit's display tree: the component that holds every shown view and
// dialog. Its size is the screen's in design units: the screen size divided by the content scale
// factor.
#include "platform/ui/content_scaler.hpp"
#include "platform/ui/g_component.hpp"

namespace zt::platform {

class GRoot : public GComponent {
 public:
  static GRoot& inst();

  static constexpr const char* kTypeName = "GRoot";
  std::string TypeName() const override { return kTypeName; }

  // Sets the design resolution and match mode for the current screen (recorded in the trace).
  void SetContentScaleFactor(int designResolutionX, int designResolutionY, ScreenMatchMode mode);
  const UIContentScaler& ContentScaler() const { return scaler_; }
  float ContentScaleFactor() const;

  // One engine log line per direct child, in child order: its engine object's name, sorting
  // order and visibility.
  void PrintAllChildInfo();

  // Width and height in design units (the current engine's screen).
  float width() const override;
  float height() const override;

 private:
  GRoot() = default;
  UIContentScaler scaler_;
};

}  // namespace zt::platform
