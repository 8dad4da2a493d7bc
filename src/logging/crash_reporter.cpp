#include "logging/crash_reporter.hpp"

#include "logging/hooks.hpp"
#include "platform/crash/crash_agent.hpp"
#include "platform/device/system_info.hpp"

namespace zt::logging {
namespace {

// Application ids name the application to the crash service; they are not secrets.
constexpr std::string_view kProductionAppId = "7a19e6d3f0";
constexpr std::string_view kDevelopmentAppId = "2f60b1a874";

// The data-cache keys of the player context, which only the scripts set.
constexpr const char* kContextKeys[] = {"ServerId", "PlayerId", "GameVersion"};

// version = package + "-" + current, both as read, line ends included.
std::string VersionLabel() {
  std::optional<std::string> current = Hooks().loadFileBytes(BuglyTool::VersionFileName, true);
  std::string package = Hooks().loadInAppFileBytes(BuglyTool::VersionFileName);
  return package + "-" + (current ? *current : package);
}

}  // namespace

BuglyTool& BuglyTool::Instance() {
  static BuglyTool instance;
  return instance;
}

std::optional<std::string_view> BuglyTool::AppIdForStage(std::string_view stage) {
  if (stage == "TaiWanProduction" || stage == "TaiWanRelease") return std::nullopt;
  if (stage == "Production" || stage == "Release") return kProductionAppId;
  return kDevelopmentAppId;
}

void BuglyTool::InitBuglySDK() {
  ++initCount_;
  const std::optional<std::string_view> appId = AppIdForStage(Hooks().stage());
  if (!appId) return;
  auto& agent = platform::Crash();
  agent.ConfigDebugMode(false);
  agent.ConfigDefault(
      {.channel = std::nullopt, .version = VersionLabel(), .user = std::nullopt, .delayMs = 0});
  agent.SetReportNameProvider(&BuglyTool::ReportName);
  agent.InitWithAppId(*appId);
  SetUserId(platform::SystemInfo::DeviceUniqueIdentifier());
  agent.RegisterLogCallback(&BuglyTool::BuglyLogCallback);
  agent.EnableExceptionHandler();
}

void BuglyTool::SetUserId(std::string_view uid) {
  platform::Crash().SetUserId(uid);
}

std::string BuglyTool::ReportName() {
  auto& getData = Hooks().getData;
  return "ServerId: " + getData(kContextKeys[0]) + " , PlayerId: " + getData(kContextKeys[1]) +
         " , GameVersion: " + getData(kContextKeys[2]);
}

void BuglyTool::BuglyLogCallback(const std::string&, const std::string&, platform::LogType) {}

std::map<std::string, std::string> BuglyTool::LogCallbackExtrasHandler() {
  std::map<std::string, std::string> extras;
  for (const char* key : kContextKeys) {
    std::string value = Hooks().getData(key);
    if (!value.empty()) extras.emplace(std::string(key) + ":", std::move(value));
  }
  return extras;
}

}  // namespace zt::logging
