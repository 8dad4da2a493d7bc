#pragma once
// The pages of sensors that are switched on and off: gyroscope, compass and location.
#include "debuglib/scrollable_debugger_window_base.hpp"

namespace zt::debuglib {

class InputGyroscopeInformationWindow : public ScrollableDebuggerWindowBase {
 protected:
  void OnDrawScrollableWindow() override;
};

class InputCompassInformationWindow : public ScrollableDebuggerWindowBase {
 protected:
  void OnDrawScrollableWindow() override;
};

// What its two buttons are to do is not settled: they do nothing, and no location rows show.
class InputLocationInformationWindow : public ScrollableDebuggerWindowBase {
 protected:
  void OnDrawScrollableWindow() override;
};

}  // namespace zt::debuglib
