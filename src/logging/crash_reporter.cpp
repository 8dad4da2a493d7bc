#include "logging/crash_reporter.hpp"

#include "platform/core/call_trace.hpp"

namespace zt::logging {

BuglyTool& BuglyTool::Instance() {
  static BuglyTool instance;
  return instance;
}

void BuglyTool::InitBuglySDK() {
  platform::Trace().Record("logging", "BuglyTool.InitBuglySDK");
  ++initCount_;
}

void BuglyTool::SetUserId(std::string_view uid) {
  // A user id identifies a player: the trace records that it was set, not the id.
  platform::Trace().Record("logging", "BuglyTool.SetUserId", uid.empty() ? "empty" : "set");
}

}  // namespace zt::logging
