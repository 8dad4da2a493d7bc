/*
 * Checks registrations and gates updates on the active flag, leaving the tree itself to the root
 * group.
 */
#include "debuglib/debugger_manager.hpp"

#include "debuglib/zt_exception.hpp"

namespace zt::debuglib {

void DebuggerManager::RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* debuggerWindow,
                                             const DebuggerWindowArgs& args) {
  if (path.empty()) throw ZTException("Path is invalid.");
  if (debuggerWindow == nullptr) throw ZTException("Debugger window is invalid.");
  // Throws on a taken name, which keeps Initialize from running on a rejected window.
  root_.RegisterDebuggerWindow(path, debuggerWindow);
  debuggerWindow->Initialize(args);
}

void DebuggerManager::Update(float elapseSeconds, float realElapseSeconds) {
  if (!activeWindow_) return;
  root_.OnUpdate(elapseSeconds, realElapseSeconds);
}

void DebuggerManager::Destroy() {
  // Cleared as well, so later Update calls return before they reach the root.
  activeWindow_ = false;
  root_.Shutdown();
}

}  // namespace zt::debuglib
