/*
 * Turns log calls into stamped console entries and passes errors on to standard output and
 * subscribers as well. Trace to Warning calls go to DoLog, which asks Passes, fills placeholders,
 * adds the time and hands the line to Route for its console channel. Errors go through
 * LogErrorWithStack, which adds a stack frame, takes the same DoLog path and then raises the error
 * event. The calls share one State(), whose stage and editor flags EnsureInitialised fills on
 * first need, so code that reads those flags calls it first.
 */
#include "logging/log.hpp"

#include <cstdio>
#include <mutex>

#include "logging/delivery.hpp"
#include "logging/hooks.hpp"
#include "logging/log_state.hpp"
#include "logging/log_testing.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/text/date_time.hpp"

// The routines that report "the frame of their caller" must keep their own frame: no inlining and
// no tail calls (the empty asm after the last call keeps it from being one).
#define ZT_KEEP_FRAME __attribute__((noinline))
#define ZT_NO_TAIL_CALL() asm volatile("" ::: "memory")

namespace zt::logging {
namespace detail {

// constinit makes the compiler reject any initialiser that would have to run at start-up, so the
// state is usable from other static constructors.
LogState& State() {
  static constinit LogState state;
  return state;
}

namespace {
std::mutex initMutex;
// Per thread, so only the thread running the stage hook skips initialisation when it logs; it
// would otherwise lock initMutex a second time. Other threads still wait for the result.
thread_local bool initialising = false;
}  // namespace

void EnsureInitialised() {
  LogState& s = State();
  if (s.initialised.load(std::memory_order_acquire) == 2 || initialising) return;
  std::lock_guard lock(initMutex);
  // A thread that waited for the lock finds the work done here and must not read the stage again.
  if (s.initialised.load(std::memory_order_acquire) == 2) return;
  initialising = true;
  try {
    s.editor = platform::Application::IsEditor();
  } catch (const std::exception&) {
    s.editor = false;  // no engine yet: a player build
  }
  bool production = false;
  std::string failure;
  try {
    const auto& stage = Hooks().stage;
    // A case-sensitive substring test: "Production" and "PreProduction" both count, "production"
    // does not. An empty hook means non-production.
    production = stage && stage().find("Production") != std::string::npos;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  s.production = production;
  // Stored after both flags: a thread that reads 2 with acquire also sees their final values.
  s.initialised.store(2, std::memory_order_release);
  initialising = false;
  // Reported only now because LogConsole_MultiThread calls EnsureInitialised itself; with 2
  // already stored, that call returns before it touches the mutex still held here.
  if (!failure.empty()) {
    Log::LogConsole_MultiThread("Log Static Constructor Failed!");
    Log::LogConsole_MultiThread(failure + " , ");
  }
}

}  // namespace detail

namespace {

using detail::State;

constexpr std::string_view kRule = "=================================================================";

// Trace shares the warning channel. Debug, Info and any integer outside the enum fall to the plain
// one.
void Route(LogLevel level, std::string_view text) {
  auto& console = platform::Console();
  switch (level) {
    case LogLevel::Trace:
    case LogLevel::Warning:
      console.LogWarning(text);
      break;
    case LogLevel::Error:
      console.LogError(text);
      break;
    default:
      console.Log(text);
      break;
  }
}

void WriteStdout(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Flushed per call, so the text does not linger in the stdio buffer if the process dies.
  std::fflush(stdout);
}

}  // namespace

bool Log::Passes(LogLevel level) {
  detail::EnsureInitialised();
  const int value = static_cast<int>(level);
  if (value < State().level.load(std::memory_order_relaxed)) return false;
  // Production drops values up to 4 whatever the level. With level 0, Warning (4) is dropped and
  // Error (5) passes; with level 6 the test above has already dropped both.
  return !(value <= static_cast<int>(LogLevel::Warning) &&
           State().production.load(std::memory_order_relaxed));
}

// Filters before any formatting, so a dropped entry costs no string work and its bad format goes
// unnoticed.
void Log::DoLog(std::string_view message, const FormatArgs* args, LogLevel level) {
  if (!Passes(level)) return;
  // Starts as the raw message, so a failed format still logs something. If only the time stamp
  // fails, the formatted text is what remains.
  std::string text(message);
  try {
    if (args) text = platform::FormatComposite(message, *args);
    std::string stamp = platform::FormatDateTime(Hooks().localNow(), "HH:mm:ss.ffff");
    std::string line;
    line.reserve(text.size() + stamp.size() + kRule.size() + 8);
    line.append("[").append(stamp).append("]").append(text).append("\n\n").append(kRule).append("\n\n");
    // Replaced only once the line is complete, so an exception never leaves half a line in text.
    text = std::move(line);
  } catch (const std::exception&) {
    platform::Console().LogError("szMsg DoLog format Error");
  }
  Route(level, text);
}

void Log::Trace(std::string_view text) {
  DoLog(text, nullptr, LogLevel::Trace);
}
void Log::Debug(std::string_view text) {
  DoLog(text, nullptr, LogLevel::Debug);
}
void Log::Info(std::string_view text) {
  DoLog(text, nullptr, LogLevel::Info);
}
void Log::Warning(std::string_view text) {
  DoLog(text, nullptr, LogLevel::Warning);
}
void Log::LogWarning(std::string_view text) {
  DoLog(text, nullptr, LogLevel::Warning);
}
void Log::Trace(std::string_view format, FormatArgs args) {
  DoLog(format, &args, LogLevel::Trace);
}
void Log::Debug(std::string_view format, FormatArgs args) {
  DoLog(format, &args, LogLevel::Debug);
}
void Log::Info(std::string_view format, FormatArgs args) {
  DoLog(format, &args, LogLevel::Info);
}
void Log::Warning(std::string_view format, FormatArgs args) {
  DoLog(format, &args, LogLevel::Warning);
}
void Log::LogWarning(std::string_view format, FormatArgs args) {
  DoLog(format, &args, LogLevel::Warning);
}

ZT_KEEP_FRAME void Log::Error(std::string_view text) {
  // Frames count from GetTopStack as 0 and LogErrorWithStack as 1, so 2 is this routine. Another
  // call layer in between would shift the reported frame.
  LogErrorWithStack(text, 2);
  ZT_NO_TAIL_CALL();
}
ZT_KEEP_FRAME void Log::LogError(std::string_view text) {
  LogErrorWithStack(text, 2);
  ZT_NO_TAIL_CALL();
}
ZT_KEEP_FRAME void Log::Error(std::string_view format, FormatArgs args) {
  LogErrorWithStack(platform::FormatComposite(format, args), 2);
  ZT_NO_TAIL_CALL();
}
ZT_KEEP_FRAME void Log::LogError(std::string_view format, FormatArgs args) {
  LogErrorWithStack(platform::FormatComposite(format, args), 2);
  ZT_NO_TAIL_CALL();
}

void Log::Logs(FormatArgs items) {
  std::string text;
  // The separator also follows the last element: 1 and 2 give "1, 2, ". A null throws before
  // DoLog, so the elements ahead of it are not logged either.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].IsNull()) throw std::invalid_argument("Logs: element " + std::to_string(i) + " is null");
    text += items[i].ToString();
    text += ", ";
  }
  DoLog(text, nullptr, LogLevel::Info);
}

ZT_KEEP_FRAME void Log::LogException(const std::exception& e) {
  std::string text = platform::Format("Exception: {0}", e.what());
  try {
    // Does nothing unless e also carries a std::nested_exception. Only one level is unwrapped; an
    // inner exception's own cause is not reported.
    std::rethrow_if_nested(e);
  } catch (const std::exception& inner) {
    text += platform::Format(" InnerException: {0}", inner.what());
  } catch (...) {
    text += " InnerException: unknown exception";
  }
  text += " , ";  // C++ exceptions carry no stack trace of their own
  LogErrorWithStack(text, 2);
  ZT_NO_TAIL_CALL();
}

// The level filters only the console entry: standard output and the error subscribers are reached
// even when DoLog drops the text. Subscribers get the bare err, without the prefix or the frame.
ZT_KEEP_FRAME void Log::LogErrorWithStack(std::string_view err, int stackIndex) {
  StackFrame frame = GetTopStack(stackIndex);
  std::string text;
  text.append("[ERROR]").append(err).append("\n\n").append(frame.file).append(":");
  text.append(std::to_string(frame.line)).append("\t").append(frame.method);
  WriteStdout(text);
  // Null args keep braces in the message or in a method name from being read as placeholders.
  DoLog(text, nullptr, LogLevel::Error);
  detail::RaiseLogError(std::string(err));
  ZT_NO_TAIL_CALL();
}

void Log::LogConsole_MultiThread(std::string_view text) {
  // Needed before the editor flag is read; outside the editor no DoLog call follows that would do
  // it.
  detail::EnsureInitialised();
  if (State().editor) {
    DoLog(text, nullptr, LogLevel::Info);
  } else {
    WriteStdout(std::string(text) + "\n");
  }
}

void Log::LogConsole_MultiThread(std::string_view format, FormatArgs args) {
  detail::EnsureInitialised();
  if (State().editor) {
    DoLog(format, &args, LogLevel::Info);
  } else {
    WriteStdout(platform::FormatComposite(format, args) + "\n");
  }
}

SubscriptionId Log::AddLogCallback(LogCallback callback) {
  // exchange lets exactly one caller see false, so the hook is installed once even if threads
  // race; a second hook would deliver every entry twice.
  if (!State().hookInstalled.exchange(true)) {
    platform::Console().OnThreaded(
        [](const std::string& condition, const std::string& stackTrace, platform::LogType type) {
          // Console types other than Error and Warning all reach subscribers as Info.
          LogLevel level = type == platform::LogType::Error     ? LogLevel::Error
                           : type == platform::LogType::Warning ? LogLevel::Warning
                                                                : LogLevel::Info;
          detail::DeliverConsoleEntry(condition, stackTrace, level);
        });
  }
  return detail::AddConsoleSubscriber(std::move(callback));
}

void Log::RemoveLogCallback(SubscriptionId id) {
  detail::RemoveConsoleSubscriber(id);
}

LogLevel Log::Level() {
  return static_cast<LogLevel>(State().level.load());
}
void Log::SetLevel(LogLevel level) {
  State().level = static_cast<int>(level);
}

bool Log::IsUnityEditor() {
  detail::EnsureInitialised();
  return State().editor;
}

bool Log::IsProduction() {
  detail::EnsureInitialised();
  return State().production;
}

bool Log::IsLogFile() {
  return State().logFile;
}

void Log::SetIsLogFile(bool on) {
  State().logFile = on;
  // One file sink at most: setting true twice must not write every entry twice.
  if (on) {
    if (State().fileSink == 0) State().fileSink = AddLogCallback(&Log::LogFileCallbackHandler);
  } else if (SubscriptionId id = State().fileSink.exchange(0)) {
    RemoveLogCallback(id);
  }
}

SubscriptionId Log::SubscribeLogError(LogErrorHandler handler, Delivery delivery, const void* owner) {
  return detail::AddErrorSubscriber(std::move(handler), delivery, owner);
}
void Log::UnsubscribeLogError(SubscriptionId id) {
  detail::RemoveErrorSubscriber(id);
}
void Log::DropLogErrorSubscribers(const void* owner) {
  detail::RemoveErrorSubscribers(owner);
}

// Logs before it throws, so the failure is recorded even if a caller swallows the AssertionError.
ZT_KEEP_FRAME void Log::Assert(bool result) {
  if (result) return;
  LogErrorWithStack("Assertion Failed!", 2);
  throw AssertionError("Assert");
}

bool Log::Check(const void* object, std::string_view formatStr) {
  if (object) return true;
  // An empty text falls back to the default: a null object with "" logs "[!!!][Check Null]
  // Failed!".
  Error("[!!!]" + std::string(formatStr.empty() ? "[Check Null] Failed!" : formatStr));
  return false;
}

bool Log::Check(const void* object, std::string_view formatStr, FormatArgs args) {
  if (object) return true;
  // The added prefix holds no braces, so the caller's placeholders keep their meaning.
  Error("[!!!]" + std::string(formatStr.empty() ? "[Check Null] Failed!" : formatStr), args);
  return false;
}

void ResetLogState() {
  auto& s = State();
  s.level = static_cast<int>(LogLevel::Info);
  s.logFile = false;
  // Cleared along with the subscriber list; a stale id would make the next SetIsLogFile(true)
  // believe a sink exists.
  s.fileSink = 0;
  detail::ResetSubscribers();
  s.initialised.store(0, std::memory_order_release);
}

}  // namespace zt::logging
