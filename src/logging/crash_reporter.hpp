#pragma once
// The crash-reporter set-up, as far as the boot needs it: starting it is recorded in the call
// trace (layer "logging"); no agent is configured yet.
#include <string>
#include <string_view>

namespace zt::logging {

class BuglyTool {
 public:
  static constexpr const char* VersionFileName = "version.txt";

  static BuglyTool& Instance();

  void InitBuglySDK();
  void SetUserId(std::string_view uid);
  // How many times the set-up has run in this process.
  int InitCount() const { return initCount_; }

 private:
  BuglyTool() = default;
  int initCount_ = 0;
};

}  // namespace zt::logging
