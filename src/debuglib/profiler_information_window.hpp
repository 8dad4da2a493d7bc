#pragma once
// The profiler summary: profiler switches and the memory figures of the engine, the process heap,
// the cached record block and the script VM.
#include "debuglib/scrollable_debugger_window_base.hpp"

namespace zt::debuglib {

class ProfilerInformationWindow : public ScrollableDebuggerWindowBase {
 protected:
  void OnDrawScrollableWindow() override;
};

}  // namespace zt::debuglib
