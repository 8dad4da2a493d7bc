#pragma once
// The crash-reporter set-up: starts the platform's crash agent with the application id of the
// build stage, labels its reports with the package and current content versions, and names every
// automatic report after the player context in the boot component's data cache. Crash reporting
// stays off for the two TaiWan stages. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log_console.hpp"

namespace zt::logging {

class BuglyTool {
 public:
  static constexpr const char* VersionFileName = "version.txt";

  static BuglyTool& Instance();

  // Runs on every version check, so again after a restart; the agent takes a repeated start.
  // Throws when the package has no "version.txt", after the debug-mode call and before any other.
  void InitBuglySDK();
  void SetUserId(std::string_view uid);
  // How many times the set-up has been asked to run in this process.
  int InitCount() const { return initCount_; }

  // The agent's application id for a stage (exact text); none where crash reporting stays off.
  static std::optional<std::string_view> AppIdForStage(std::string_view stage);
  // "ServerId: {0} , PlayerId: {1} , GameVersion: {2}" from the data cache, a missing key empty.
  static std::string ReportName();
  // The callback registered with the agent. It has no effect, so no name is composed for entries
  // the agent does not report.
  static void BuglyLogCallback(const std::string& condition, const std::string& stackTrace,
                               platform::LogType type);
  // Per-report extras: "ServerId:", "PlayerId:", "GameVersion:" → the cache value, for the
  // non-empty ones only. Not installed with the agent.
  static std::map<std::string, std::string> LogCallbackExtrasHandler();

 private:
  BuglyTool() = default;
  int initCount_ = 0;
};

}  // namespace zt::logging
