#pragma once
// What the crash agent sends: one report per handed-over exception, at a severity.
#include <string>
#include <string_view>

#include "platform/core/log_console.hpp"

namespace zt::platform {

// Ordered: the automatic-report level sends its own severity and every one above it.
enum class CrashSeverity : int { Debug = 0, Warning = 1, Assert = 2, Error = 3, Exception = 4 };

std::string_view CrashSeverityName(CrashSeverity severity);
// The severity an engine log entry is reported at (a plain log entry is debug).
CrashSeverity CrashSeverityOf(LogType type);

struct CrashReport {
  std::string name;  // the exception name, which the set-up fills with the player context
  std::string message;
  std::string stackTrace;
  CrashSeverity severity;

  bool operator==(const CrashReport&) const = default;
};

}  // namespace zt::platform
