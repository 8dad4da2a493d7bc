#pragma once
// The library's second logging class: every member hands its arguments unchanged to its namesake
// in ZTDebugLogger. Not the framework logger (zt::logging::Log).
#include <any>
#include <string>

#include "debuglib/zt_debug_logger.hpp"

namespace zt::debuglib {

class Log {
 public:
  static void Debug(const std::any& message) { ZTDebugLogger::Debug(message); }
  static void Debug(const char* message) { ZTDebugLogger::Debug(message); }
  static void Debug(const std::string& message) { ZTDebugLogger::Debug(message); }
  template <FormatValue... Args>
  requires FormatArity<Args...>
  static void Debug(const char* format, const Args&... args) { ZTDebugLogger::Debug(format, args...); }

  static void Info(const std::any& message) { ZTDebugLogger::Info(message); }
  static void Info(const char* message) { ZTDebugLogger::Info(message); }
  static void Info(const std::string& message) { ZTDebugLogger::Info(message); }
  template <FormatValue... Args>
  requires FormatArity<Args...>
  static void Info(const char* format, const Args&... args) { ZTDebugLogger::Info(format, args...); }

  static void Warning(const std::any& message) { ZTDebugLogger::Warning(message); }
  static void Warning(const char* message) { ZTDebugLogger::Warning(message); }
  static void Warning(const std::string& message) { ZTDebugLogger::Warning(message); }
  template <FormatValue... Args>
  requires FormatArity<Args...>
  static void Warning(const char* format, const Args&... args) { ZTDebugLogger::Warning(format, args...); }

  static void Error(const std::any& message) { ZTDebugLogger::Error(message); }
  static void Error(const char* message) { ZTDebugLogger::Error(message); }
  static void Error(const std::string& message) { ZTDebugLogger::Error(message); }
  template <FormatValue... Args>
  requires FormatArity<Args...>
  static void Error(const char* format, const Args&... args) { ZTDebugLogger::Error(format, args...); }

  static void Fatal(const std::any& message) { ZTDebugLogger::Fatal(message); }
  static void Fatal(const char* message) { ZTDebugLogger::Fatal(message); }
  static void Fatal(const std::string& message) { ZTDebugLogger::Fatal(message); }
  template <FormatValue... Args>
  requires FormatArity<Args...>
  static void Fatal(const char* format, const Args&... args) { ZTDebugLogger::Fatal(format, args...); }
};

}  // namespace zt::debuglib
