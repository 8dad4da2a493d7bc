#pragma once
// The engine's log console: three channels (plain, warning, error), five entry types, and two
// notifications: one called on whichever thread logged, one called on the main thread (entries
// logged elsewhere wait for the next DeliverToMainThread, which the frame loop calls).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zt::platform {

enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

struct LogEntry {
  LogType type;
  std::string message;
  std::string stackTrace;
};

class LogConsole {
 public:
  using Handler =
      std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;
  using HandlerId = std::uint64_t;

  LogConsole();

  // The three channels. Any thread may call them.
  void Log(std::string_view message) { Write(LogType::Log, message); }
  void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
  void LogError(std::string_view message) { Write(LogType::Error, message); }
  void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Threaded notification: runs on the logging thread, inside Write.
  HandlerId OnThreaded(Handler handler);
  // Main-thread notification: runs inside Write on the main thread, else at the next delivery.
  HandlerId OnMainThread(Handler handler);
  // After Remove the handler is never called again; a call running on another thread is waited for,
  // so its owner may free what it captured.
  void Remove(HandlerId id);

  // Called once per frame on the main thread.
  void DeliverToMainThread();
  void SetMainThread(std::thread::id id);
  bool OnMainThreadNow() const;

  // Kept entries, newest last, for tests and the debug console.
  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Messages(LogType type) const;
  void ClearEntries();
  void SetEntryLimit(std::size_t limit);
  std::size_t EntryLimit() const;

 private:
  struct Registered {
    HandlerId id;
    Handler handler;
    bool removed = false;
    std::vector<std::thread::id> running;  // one entry per call in progress
  };
  using RegisteredList = std::vector<std::shared_ptr<Registered>>;
  void Call(const RegisteredList& handlers, const LogEntry& entry);

  std::condition_variable callEnded_;
  mutable std::mutex mutex_;
  std::deque<LogEntry> entries_;
  std::size_t entryLimit_ = 100000;
  RegisteredList threaded_;
  RegisteredList mainThread_;
  std::vector<LogEntry> pendingMain_;
  HandlerId nextId_ = 1;
  std::thread::id mainThread_id_;
};

// The process-wide engine console.
LogConsole& Console();

}  // namespace zt::platform
