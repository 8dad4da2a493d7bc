/*
 * Stores log entries up to a limit and passes each to two groups of handlers: the threaded ones on
 * the writing thread, the main-thread ones at once or, for entries from other threads, when
 * DeliverToMainThread runs. One mutex guards the lists, the queue and each handler's record of the
 * threads running it. Handlers are called from copied lists without that mutex; removal relies on
 * the record to wait until calls on other threads have ended.
 */
#include "platform/core/log_console.hpp"

#include <algorithm>

namespace zt::platform {

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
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

void LogConsole::Call(const RegisteredList& handlers, const LogEntry& entry) {
  const auto self = std::this_thread::get_id();
  for (const auto& r : handlers) {
    {
      std::lock_guard lock(mutex_);
      // The copied list may still hold a handler removed since. The flag is tested and the running
      // mark set under one lock, so Remove either stops this call or waits for it.
      if (r->removed) continue;
      r->running.push_back(self);
    }
    // A destructor, so that the mark is cleared when the handler throws as well; otherwise Remove
    // would wait forever.
    struct Done {
      LogConsole& console;
      Registered& r;
      std::thread::id self;
      ~Done() {
        {
          std::lock_guard lock(console.mutex_);
          // Takes out one mark only: a handler that logs can run again on the same thread, which
          // puts its id in twice.
          r.running.erase(std::find(r.running.begin(), r.running.end(), self));
        }
        console.callEnded_.notify_all();
      }
    } done{*this, *r, self};
    r->handler(entry.message, entry.stackTrace, entry.type);
  }
}

void LogConsole::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  LogEntry entry{type, std::string(message), std::string(stackTrace)};
  RegisteredList threaded;
  RegisteredList main;
  bool onMain;
  {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
    while (entries_.size() > entryLimit_) entries_.pop_front();
    threaded = threaded_;
    onMain = mainThread_id_ == std::this_thread::get_id();
    // Off the main thread, the entry is queued only if a main-thread handler is registered by now;
    // with none, it is not kept for handlers added later.
    if (onMain)
      main = mainThread_;
    else if (!mainThread_.empty())
      pendingMain_.push_back(entry);
  }
  // Handlers run outside the lock, so a handler may log again.
  Call(threaded, entry);
  Call(main, entry);
}

LogConsole::HandlerId LogConsole::OnThreaded(Handler handler) {
  std::lock_guard lock(mutex_);
  threaded_.push_back(std::make_shared<Registered>());
  threaded_.back()->id = nextId_;
  threaded_.back()->handler = std::move(handler);
  return nextId_++;
}

LogConsole::HandlerId LogConsole::OnMainThread(Handler handler) {
  std::lock_guard lock(mutex_);
  mainThread_.push_back(std::make_shared<Registered>());
  mainThread_.back()->id = nextId_;
  mainThread_.back()->handler = std::move(handler);
  return nextId_++;
}

void LogConsole::Remove(HandlerId id) {
  std::unique_lock lock(mutex_);
  std::shared_ptr<Registered> removed;
  for (auto* list : {&threaded_, &mainThread_}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if ((*it)->id != id) continue;
      removed = *it;
      list->erase(it);
      break;
    }
  }
  if (!removed) return;
  removed->removed = true;
  // Calls on this thread (a handler removing itself or a sibling) are not waited for.
  const auto self = std::this_thread::get_id();
  // Waiting releases mutex_, which the calls need to clear their marks; afterwards the handler
  // runs on no other thread.
  callEnded_.wait(lock, [&] {
    return std::all_of(removed->running.begin(), removed->running.end(),
                       [&](std::thread::id t) { return t == self; });
  });
}

void LogConsole::DeliverToMainThread() {
  std::vector<LogEntry> pending;
  RegisteredList main;
  {
    std::lock_guard lock(mutex_);
    // Emptied under the lock, so entries queued while the handlers run wait for the next delivery.
    pending.swap(pendingMain_);
    main = mainThread_;
  }
  for (const auto& e : pending) Call(main, e);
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

std::size_t LogConsole::EntryLimit() const {
  std::lock_guard lock(mutex_);
  return entryLimit_;
}

LogConsole& Console() {
  // The thread that first calls this counts as the main one until SetMainThread names another.
  static LogConsole console;
  return console;
}

}  // namespace zt::platform
