#pragma once
// The quality page: the current level with a picker, and the rendering, shadow and other settings.
#include "debuglib/scrollable_debugger_window_base.hpp"

namespace zt::debuglib {

class QualityInformationWindow : public ScrollableDebuggerWindowBase {
 protected:
  void OnDrawScrollableWindow() override;

 private:
  bool m_ApplyExpensiveChanges = false;
};

}  // namespace zt::debuglib
