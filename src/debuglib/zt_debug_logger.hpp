#pragma once
// The debug library's logging entry point: five levels, no filtering, one replaceable sink. While
// no sink is set every call returns after one test, so the formatted forms neither format nor
// allocate.
#include <any>
#include <atomic>
#include <string>

#include "debuglib/log_helper.hpp"
#include "debuglib/log_level.hpp"
#include "debuglib/utility_text.hpp"

namespace zt::debuglib {

class ZTDebugLogger {
 public:
  // Null switches the facade off again. The sink is not owned and must outlive its use.
  static void SetLogHelper(ILogHelper* logHelper) { s_LogHelper.store(logHelper, std::memory_order_release); }

  static void Debug(const std::any& message) { Write(LogLevel::Debug, message); }
  static void Debug(const char* message) { WriteText(LogLevel::Debug, message); }
  static void Debug(const std::string& message) { WriteText(LogLevel::Debug, message); }
  template <FormatValue... Args>
  requires FormatArity<Args...>
  static void Debug(const char* format, const Args&... args) {
    WriteFormat(LogLevel::Debug, format, args...);
  }

  static void Info(const std::any& message) { Write(LogLevel::Info, message); }
  static void Info(const char* message) { WriteText(LogLevel::Info, message); }
  static void Info(const std::string& message) { WriteText(LogLevel::Info, message); }
  template <FormatValue... Args>
  requires FormatArity<Args...>
  static void Info(const char* format, const Args&... args) { WriteFormat(LogLevel::Info, format, args...); }

  static void Warning(const std::any& message) { Write(LogLevel::Warning, message); }
  static void Warning(const char* message) { WriteText(LogLevel::Warning, message); }
  static void Warning(const std::string& message) { WriteText(LogLevel::Warning, message); }
  template <FormatValue... Args>
  requires FormatArity<Args...>
  static void Warning(const char* format, const Args&... args) {
    WriteFormat(LogLevel::Warning, format, args...);
  }

  static void Error(const std::any& message) { Write(LogLevel::Error, message); }
  static void Error(const char* message) { WriteText(LogLevel::Error, message); }
  static void Error(const std::string& message) { WriteText(LogLevel::Error, message); }
  template <FormatValue... Args>
  requires FormatArity<Args...>
  static void Error(const char* format, const Args&... args) {
    WriteFormat(LogLevel::Error, format, args...);
  }

  static void Fatal(const std::any& message) { Write(LogLevel::Fatal, message); }
  static void Fatal(const char* message) { WriteText(LogLevel::Fatal, message); }
  static void Fatal(const std::string& message) { WriteText(LogLevel::Fatal, message); }
  template <FormatValue... Args>
  requires FormatArity<Args...>
  static void Fatal(const char* format, const Args&... args) {
    WriteFormat(LogLevel::Fatal, format, args...);
  }

 private:
  static void Write(LogLevel level, const std::any& message) {
    if (ILogHelper* sink = s_LogHelper.load(std::memory_order_acquire)) sink->Log(level, message);
  }
  // A null text is the null message.
  static void WriteText(LogLevel level, const char* message) {
    if (ILogHelper* sink = s_LogHelper.load(std::memory_order_acquire))
      sink->Log(level, message ? std::any(std::string(message)) : std::any());
  }
  static void WriteText(LogLevel level, const std::string& message) {
    if (ILogHelper* sink = s_LogHelper.load(std::memory_order_acquire)) sink->Log(level, std::any(message));
  }
  template <typename... Args>
  static void WriteFormat(LogLevel level, const char* format, const Args&... args) {
    ILogHelper* sink = s_LogHelper.load(std::memory_order_acquire);
    if (sink == nullptr) return;  // the format is not looked at, so even a null one passes
    sink->Log(level, std::any(Utility::Text::Format(format, args...)));
  }

  // Set once at start-up; read once per call without a lock.
  static inline std::atomic<ILogHelper*> s_LogHelper{nullptr};
};

}  // namespace zt::debuglib
