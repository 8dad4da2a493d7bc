#pragma once
// The crash-reporting agent, headless: it takes the set-up calls, watches the engine's log on the
// main thread and keeps the reports it would send, never uploading them. Every set-up call and
// every sent report is recorded in the call trace (layer "crash"). Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log_console.hpp"
#include "platform/crash/crash_report.hpp"

namespace zt::platform {

// Every line the agent logs itself starts with this, and an entry carrying it is never reported,
// so the agent cannot report its own messages.
inline constexpr std::string_view kCrashAgentLogPrefix = "[CrashAgent]";

struct CrashAgentDefaults {
  std::optional<std::string> channel;
  std::string version;
  std::optional<std::string> user;
  int delayMs = 0;  // before the agent starts after its initialisation
};

class CrashAgent {
 public:
  // Called for every engine log entry the agent sees, before it decides to report.
  using LogCallback = LogConsole::Handler;
  // The exception name of an automatic report, asked for each report.
  using ReportNameProvider = std::function<std::string()>;

  // The console whose main-thread notification the agent hooks into; it must outlive the agent.
  explicit CrashAgent(LogConsole& console = Console());
  ~CrashAgent();
  CrashAgent(const CrashAgent&) = delete;
  CrashAgent& operator=(const CrashAgent&) = delete;

  // ---- set-up ----
  void ConfigDebugMode(bool on);
  void ConfigDefault(CrashAgentDefaults defaults);
  // Starts the agent; again later, it takes the new id and stays started. The engine log hook is
  // installed on the first initialisation only.
  void InitWithAppId(std::string_view appId);
  // The trace shows only whether an id was given: a user id identifies a player.
  void SetUserId(std::string_view userId);
  void RegisterLogCallback(LogCallback callback);
  void EnableExceptionHandler();
  void SetReportNameProvider(ReportNameProvider provider);

  // ---- settings ----
  // Off by default. When on, the first sent report sets the report-once flag and nothing more is
  // reported automatically.
  void SetReportOnce(bool on) { state_.reportOnce = on; }
  bool ReportOnce() const { return state_.reportOnce; }
  // Error by default: error and exception entries are sent.
  void SetAutoReportLevel(CrashSeverity level) { state_.autoReportLevel = level; }
  CrashSeverity AutoReportLevel() const { return state_.autoReportLevel; }

  // The exception-report routine: sends (keeps) the report when its severity is at or above the
  // automatic-report level.
  void ReportException(std::string_view name, std::string_view message, std::string_view stackTrace,
                       CrashSeverity severity);

  // ---- state, for tests ----
  bool DebugMode() const { return state_.debugMode; }
  const CrashAgentDefaults& Defaults() const { return state_.defaults; }
  bool Initialized() const { return state_.initialized; }
  const std::string& AppId() const { return state_.appId; }
  const std::string& UserId() const { return state_.userId; }
  bool ExceptionHandlerEnabled() const { return state_.exceptionHandler; }
  bool ReportedOnce() const { return state_.reportedOnce; }
  const std::vector<CrashReport>& Reports() const { return state_.reports; }

  // Back to a new process: settings at their defaults, nothing kept, the log hook removed.
  void Reset();

 private:
  void OnLogEntry(const std::string& condition, const std::string& stackTrace, LogType type);
  void LogOwnLine(std::string_view text);

  // Everything a reset puts back, at its start values.
  struct State {
    bool debugMode = false;
    CrashAgentDefaults defaults;
    bool initialized = false;
    std::string appId;
    std::string userId;
    LogCallback logCallback;
    bool exceptionHandler = false;
    ReportNameProvider reportName;
    bool reportOnce = false;
    bool reportedOnce = false;
    CrashSeverity autoReportLevel = CrashSeverity::Error;
    std::vector<CrashReport> reports;
  };

  LogConsole& console_;
  std::optional<LogConsole::HandlerId> engineHook_;
  State state_;
};

// The process-wide agent.
CrashAgent& Crash();

}  // namespace zt::platform
