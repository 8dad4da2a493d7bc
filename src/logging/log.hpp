#pragma once
// The framework logger. Every subsystem and the Lua scripts log through it: entries below the
// global level are dropped, everything below errors is dropped in production stages, each entry is
// stamped with the local time and goes to the engine console on its channel. Errors carry a stack
// frame and raise LogErrorEvent. On request, every engine console entry is also appended to a daily
// file under the persistent data folder.
//
// Formatting: a call with only a text never formats it (braces are safe); a call with arguments
// fills .NET composite placeholders ("{0}", "{1:F2}") and so needs well-formed braces.
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "logging/log_level.hpp"
#include "logging/stack_frame.hpp"
#include "platform/text/composite_format.hpp"

namespace zt::logging {

using platform::FormatArg;
using FormatArgs = std::span<const FormatArg>;

// A subscriber to engine console entries: (condition, stack trace, level).
using LogCallback =
    std::function<void(const std::string& condition, const std::string& stackTrace, LogLevel type)>;
using LogErrorHandler = std::function<void(const std::string& message)>;
using SubscriptionId = std::uint64_t;

// Where LogErrorEvent calls a subscriber.
enum class Delivery {
  LoggingThread,  // at once, on whichever thread logged the error
  MainThread,     // on the main thread only; errors logged elsewhere wait for the next frame
};

// Raised by the assertions after they logged.
class AssertionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Log {
 public:
  // ---- levels -------------------------------------------------------------------------------
  static void Trace(std::string_view text);
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void LogWarning(std::string_view text);
  // Error and LogError: "[ERROR]text\n\n<file>:<line>\t<method>" with frame 2 (this routine).
  static void Error(std::string_view text);
  static void LogError(std::string_view text);

  // With an argument array (possibly empty: an empty array still formats).
  static void Trace(std::string_view format, FormatArgs args);
  static void Debug(std::string_view format, FormatArgs args);
  static void Info(std::string_view format, FormatArgs args);
  static void Warning(std::string_view format, FormatArgs args);
  static void LogWarning(std::string_view format, FormatArgs args);
  // A bad format raises platform::FormatError and logs nothing.
  static void Error(std::string_view format, FormatArgs args);
  static void LogError(std::string_view format, FormatArgs args);

  template <typename A, typename... Rest>
  requires std::constructible_from<FormatArg, const A&>
  static void Trace(std::string_view format, const A& a, const Rest&... rest) {
    if (!Passes(LogLevel::Trace)) return;  // a dropped entry copies no argument
    WithArgs(
        format, [](std::string_view f, FormatArgs x) { Trace(f, x); }, a, rest...);
  }
  template <typename A, typename... Rest>
  requires std::constructible_from<FormatArg, const A&>
  static void Debug(std::string_view format, const A& a, const Rest&... rest) {
    if (!Passes(LogLevel::Debug)) return;  // a dropped entry copies no argument
    WithArgs(
        format, [](std::string_view f, FormatArgs x) { Debug(f, x); }, a, rest...);
  }
  template <typename A, typename... Rest>
  requires std::constructible_from<FormatArg, const A&>
  static void Info(std::string_view format, const A& a, const Rest&... rest) {
    if (!Passes(LogLevel::Info)) return;  // a dropped entry copies no argument
    WithArgs(
        format, [](std::string_view f, FormatArgs x) { Info(f, x); }, a, rest...);
  }
  template <typename A, typename... Rest>
  requires std::constructible_from<FormatArg, const A&>
  static void Warning(std::string_view format, const A& a, const Rest&... rest) {
    if (!Passes(LogLevel::Warning)) return;  // a dropped entry copies no argument
    WithArgs(
        format, [](std::string_view f, FormatArgs x) { Warning(f, x); }, a, rest...);
  }
  template <typename A, typename... Rest>
  requires std::constructible_from<FormatArg, const A&>
  static void LogWarning(std::string_view format, const A& a, const Rest&... rest) {
    if (!Passes(LogLevel::Warning)) return;  // a dropped entry copies no argument
    WithArgs(
        format, [](std::string_view f, FormatArgs x) { LogWarning(f, x); }, a, rest...);
  }
  template <typename A, typename... Rest>
  requires std::constructible_from<FormatArg, const A&>
  static void Error(std::string_view format, const A& a, const Rest&... rest) {
    WithArgs(
        format, [](std::string_view f, FormatArgs x) { Error(f, x); }, a, rest...);
  }
  template <typename A, typename... Rest>
  requires std::constructible_from<FormatArg, const A&>
  static void LogError(std::string_view format, const A& a, const Rest&... rest) {
    WithArgs(
        format, [](std::string_view f, FormatArgs x) { LogError(f, x); }, a, rest...);
  }

  // The one path to the console. `args` null: the text is not formatted.
  static void DoLog(std::string_view message, const FormatArgs* args, LogLevel level);

  // Each element's text followed by ", ", logged at Info unformatted. A null element raises
  // std::invalid_argument.
  static void Logs(FormatArgs items);
  // "Exception: <what>[ InnerException: <nested what>] , <stack>" as an error.
  static void LogException(const std::exception& e);
  static void LogErrorWithStack(std::string_view err, int stackIndex);
  // Frame `stackIndex` of the current stack: 0 this routine, 1 its caller, ...; past the outermost
  // frame gives the outermost, a negative index the innermost.
  static StackFrame GetTopStack(int stackIndex);

  // Inside the editor: Info. Elsewhere: one line on standard output, unfiltered, unstamped;
  // with arguments a bad format raises platform::FormatError.
  static void LogConsole_MultiThread(std::string_view text);
  static void LogConsole_MultiThread(std::string_view format, FormatArgs args);
  template <typename A, typename... Rest>
  requires std::constructible_from<FormatArg, const A&>
  static void LogConsole_MultiThread(std::string_view format, const A& a, const Rest&... rest) {
    WithArgs(
        format, [](std::string_view f, FormatArgs x) { LogConsole_MultiThread(f, x); }, a, rest...);
  }

  // ---- engine console subscribers ------------------------------------------------------------
  // Installs the engine hook once (it stays for the process), then adds the subscriber.
  static SubscriptionId AddLogCallback(LogCallback callback);
  static void RemoveLogCallback(SubscriptionId id);
  // The file sink: errors as condition + "\n\n", lower levels as condition + stack + "\n\n".
  static void LogFileCallbackHandler(const std::string& condition, const std::string& stackTrace,
                                     LogLevel type);

  // ---- daily file ------------------------------------------------------------------------------
  static void LogToFile(std::string_view text);  // appends
  // append false: creates the file and fails (std::system_error) when today's file exists,
  // leaving it unchanged.
  static void LogToFile(std::string_view text, bool append);
  static bool HasLogFile();
  // "<persistent data>/logs/game_<year>_<month>_<day>.log" ("logs/..." inside the editor), not
  // zero-padded.
  static std::string GetLogPath();
  static bool IsLogFile();
  static void SetIsLogFile(bool on);

  // ---- state -----------------------------------------------------------------------------------
  static LogLevel Level();
  static void SetLevel(LogLevel level);
  static bool IsUnityEditor();
  static bool IsProduction();
  // Whether an entry of `level` would reach the console (the level and production tests).
  static bool Passes(LogLevel level);

  // ---- LogErrorEvent ---------------------------------------------------------------------------
  // `owner` groups subscribers so they can be dropped together (a Lua state's, at its disposal).
  static SubscriptionId SubscribeLogError(LogErrorHandler handler,
                                          Delivery delivery = Delivery::LoggingThread,
                                          const void* owner = nullptr);
  static void UnsubscribeLogError(SubscriptionId id);
  static void DropLogErrorSubscribers(const void* owner);

  // ---- assertions ------------------------------------------------------------------------------
  // A false (or zero) value logs "Assertion Failed!" with frame 2, then raises AssertionError("Assert").
  static void Assert(bool result);
  template <typename T>
  static void Assert(const T* object) {
    Assert(object != nullptr);
  }
  // See Debuger::Check.
  static bool Check(const void* object, std::string_view formatStr);
  static bool Check(const void* object, std::string_view formatStr, FormatArgs args);

 private:
  template <typename F, typename... Args>
  static void WithArgs(std::string_view format, F&& call, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)...};
    call(format, FormatArgs(list, sizeof...(Args)));
  }
};

// An empty subclass that nothing creates.
class Logger : public Log {};

}  // namespace zt::logging
