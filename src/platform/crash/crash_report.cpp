/*
 * Converts log types to crash severities and severities to names, by switch and not by cast
 * because the two enums number their values differently: LogType::Error is 0 while
 * CrashSeverity::Error is 3.
 */
#include "platform/crash/crash_report.hpp"

namespace zt::platform {

std::string_view CrashSeverityName(CrashSeverity severity) {
  switch (severity) {
    case CrashSeverity::Debug:
      return "debug";
    case CrashSeverity::Warning:
      return "warning";
    case CrashSeverity::Assert:
      return "assert";
    case CrashSeverity::Error:
      return "error";
    case CrashSeverity::Exception:
      return "exception";
  }
  // Reached only by a value outside the enumerators, such as one cast from an int.
  return "debug";
}

CrashSeverity CrashSeverityOf(LogType type) {
  switch (type) {
    case LogType::Error:
      return CrashSeverity::Error;
    case LogType::Assert:
      return CrashSeverity::Assert;
    case LogType::Warning:
      return CrashSeverity::Warning;
    case LogType::Log:
      return CrashSeverity::Debug;
    case LogType::Exception:
      return CrashSeverity::Exception;
  }
  return CrashSeverity::Debug;
}

}  // namespace zt::platform
