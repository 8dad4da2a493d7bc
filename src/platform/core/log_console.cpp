#include "platform/core/log_console.hpp"

#include <algorithm>

namespace zt::platform {

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

LogConsole::LogConsole() : mainThread_id_(std::this_thread::get_id()) {}

void LogConsole::SetMainThread(std::thread::id id) {
  std::lock_guard lock(mutex_);
  mainThread_id_ = id;
}

bool LogConsole::OnMainThreadNow() const {
  std::lock_guard lock(mutex_);
  return mainThread_id_ == std::this_thread::get_id();
}

std::vector<LogConsole::Handler> LogConsole::Snapshot(const std::vector<Registered>& list) const {
  std::vector<Handler> out;
  out.reserve(list.size());
  for (const auto& r : list) out.push_back(r.handler);
  return out;
}

void LogConsole::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  LogEntry entry{type, std::string(message), std::string(stackTrace)};
  std::vector<Handler> threaded;
  std::vector<Handler> main;
  bool onMain;
  {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
    while (entries_.size() > entryLimit_) entries_.pop_front();
    threaded = Snapshot(threaded_);
    onMain = mainThread_id_ == std::this_thread::get_id();
    if (onMain)
      main = Snapshot(mainThread_);
    else if (!mainThread_.empty())
      pendingMain_.push_back(entry);
  }
  // Handlers run outside the lock, so a handler may log again.
  for (const auto& h : threaded) h(entry.message, entry.stackTrace, entry.type);
  for (const auto& h : main) h(entry.message, entry.stackTrace, entry.type);
}

LogConsole::HandlerId LogConsole::OnThreaded(Handler handler) {
  std::lock_guard lock(mutex_);
  threaded_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

LogConsole::HandlerId LogConsole::OnMainThread(Handler handler) {
  std::lock_guard lock(mutex_);
  mainThread_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

void LogConsole::Remove(HandlerId id) {
  std::lock_guard lock(mutex_);
  auto drop = [id](const Registered& r) { return r.id == id; };
  std::erase_if(threaded_, drop);
  std::erase_if(mainThread_, drop);
}

void LogConsole::DeliverToMainThread() {
  std::vector<LogEntry> pending;
  std::vector<Handler> main;
  {
    std::lock_guard lock(mutex_);
    pending.swap(pendingMain_);
    main = Snapshot(mainThread_);
  }
  for (const auto& e : pending)
    for (const auto& h : main) h(e.message, e.stackTrace, e.type);
}

std::vector<LogEntry> LogConsole::Entries() const {
  std::lock_guard lock(mutex_);
  return {entries_.begin(), entries_.end()};
}

std::vector<std::string> LogConsole::Messages(LogType type) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.type == type) out.push_back(e.message);
  return out;
}

void LogConsole::ClearEntries() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  pendingMain_.clear();
}

void LogConsole::SetEntryLimit(std::size_t limit) {
  std::lock_guard lock(mutex_);
  entryLimit_ = std::max<std::size_t>(limit, 1);
  while (entries_.size() > entryLimit_) entries_.pop_front();
}

LogConsole& Console() {
  static LogConsole console;
  return console;
}

}  // namespace zt::platform
