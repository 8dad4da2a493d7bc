#pragma once
// A tab of the debugger: a page, the console, or a group of further tabs.
#include <any>
#include <vector>

namespace zt::debuglib {

using DebuggerWindowArgs = std::vector<std::any>;

class IDebuggerWindow {
 public:
  virtual ~IDebuggerWindow() = default;
  virtual void Initialize(const DebuggerWindowArgs& args) = 0;
  virtual void Shutdown() = 0;
  virtual void OnEnter() = 0;
  virtual void OnLeave() = 0;
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
  virtual void OnDraw() = 0;
};

}  // namespace zt::debuglib
