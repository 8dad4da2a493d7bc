/*
 * Turns engine log entries into kept crash reports. InitWithAppId hooks OnLogEntry into the
 * console's main-thread notification; an entry goes to the log callback first, then through the
 * filters, and ReportException applies the severity level and stores it. The agent writes its own
 * lines to the same console, so they come back to OnLogEntry, where the prefix stops them.
 */
#include "platform/crash/crash_agent.hpp"

#include <utility>

#include "platform/core/call_trace.hpp"

namespace zt::platform {
namespace {

constexpr std::string_view kLayer = "crash";

std::string_view OrNone(const std::optional<std::string>& text) {
  return text ? std::string_view(*text) : std::string_view("none");
}

}  // namespace

CrashAgent::CrashAgent(LogConsole& console) : console_(console) {}

CrashAgent::~CrashAgent() {
  // The handler captures this, so it has to be gone before the members are destroyed.
  if (engineHook_) console_.Remove(*engineHook_);
}

void CrashAgent::ConfigDebugMode(bool on) {
  Trace().Record(kLayer, "ConfigDebugMode", on ? "on" : "off");
  state_.debugMode = on;
}

void CrashAgent::ConfigDefault(CrashAgentDefaults defaults) {
  const std::string delay = std::to_string(defaults.delayMs);
  // Recorded before the move below, which leaves the strings in defaults unspecified.
  Trace().Record(kLayer, "ConfigDefault",
                 {"channel: ", OrNone(defaults.channel), ", version: ", defaults.version,
                  ", user: ", OrNone(defaults.user), ", delay: ", delay});
  state_.defaults = std::move(defaults);
}

void CrashAgent::InitWithAppId(std::string_view appId) {
  Trace().Record(kLayer, "InitWithAppId", appId);
  const bool again = state_.initialized;
  state_.appId.assign(appId);
  state_.initialized = true;
  // A second hook would pass each entry to OnLogEntry twice and keep two reports for it.
  if (!engineHook_) {
    engineHook_ = console_.OnMainThread([this](const std::string& condition, const std::string& stackTrace,
                                               LogType type) { OnLogEntry(condition, stackTrace, type); });
  }
  LogOwnLine(std::string(again ? "initialised again with app id " : "initialised with app id ") +
             state_.appId);
}

void CrashAgent::SetUserId(std::string_view userId) {
  Trace().Record(kLayer, "SetUserId", userId.empty() ? "empty" : "set");
  state_.userId.assign(userId);
}

void CrashAgent::RegisterLogCallback(LogCallback callback) {
  Trace().Record(kLayer, "RegisterLogCallback");
  state_.logCallback = std::move(callback);
}

void CrashAgent::EnableExceptionHandler() {
  Trace().Record(kLayer, "EnableExceptionHandler");
  state_.exceptionHandler = true;
}

void CrashAgent::SetReportNameProvider(ReportNameProvider provider) {
  state_.reportName = std::move(provider);
}

void CrashAgent::ReportException(std::string_view name, std::string_view message, std::string_view stackTrace,
                                 CrashSeverity severity) {
  // At the default level Error (3), an assert (2) is dropped and an exception (4) is kept. A
  // dropped report leaves no trace record.
  if (severity < state_.autoReportLevel) return;
  Trace().Record(kLayer, "ReportException", CrashSeverityName(severity));
  state_.reports.push_back({std::string(name), std::string(message), std::string(stackTrace), severity});
  // The flag is tested only in OnLogEntry, so direct calls to ReportException are still kept after
  // it is set.
  if (state_.reportOnce) state_.reportedOnce = true;
  LogOwnLine(std::string("report kept: ") + std::string(CrashSeverityName(severity)));
}

void CrashAgent::OnLogEntry(const std::string& condition, const std::string& stackTrace, LogType type) {
  // Runs ahead of the filters, so the callback also sees the agent's own lines and entries that
  // are not reported. A callback registered before initialisation gets nothing until the hook is
  // installed.
  if (state_.logCallback) state_.logCallback(condition, stackTrace, type);
  if (!state_.initialized) return;
  // The prefix is matched anywhere in the text, so an entry that merely quotes an agent line is
  // skipped too.
  if (!condition.empty() && condition.find(kCrashAgentLogPrefix) != std::string::npos) return;
  if (state_.reportedOnce) return;
  // Only now is the name asked for: the provider may read outside state.
  const std::string name = state_.reportName ? state_.reportName() : std::string();
  ReportException(name, condition, stackTrace, CrashSeverityOf(type));
}

void CrashAgent::LogOwnLine(std::string_view text) {
  std::string line(kCrashAgentLogPrefix);
  line += ' ';
  line += text;
  console_.Log(line);
}

void CrashAgent::Reset() {
  if (engineHook_) console_.Remove(*engineHook_);
  // With the id cleared, the next InitWithAppId installs the hook again.
  engineHook_.reset();
  state_ = State{};
}

CrashAgent& Crash() {
  static CrashAgent agent;
  return agent;
}

}  // namespace zt::platform
