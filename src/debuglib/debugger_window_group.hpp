#pragma once
// A tab that holds further tabs by name, in registration order; paths name nested tabs as
// "Group/Sub/Name". Windows registered are not owned; they must outlive their registration.
#include <string>
#include <vector>

#include "debuglib/debugger_window.hpp"

namespace zt::debuglib {

class IDebuggerWindowGroup : public IDebuggerWindow {
 public:
  virtual int DebuggerWindowCount() const = 0;
  virtual int SelectedIndex() const = 0;
  virtual void SelectedIndex(int index) = 0;
  // Null when the index is at or past the count.
  virtual IDebuggerWindow* SelectedWindow() const = 0;
  virtual const std::vector<std::string>& GetDebuggerWindowNames() const = 0;
  virtual IDebuggerWindow* GetDebuggerWindow(const std::string& path) const = 0;
  virtual void RegisterDebuggerWindow(const std::string& path, IDebuggerWindow* debuggerWindow) = 0;
};

}  // namespace zt::debuglib
