/*
 * Keeps the subscribers for console entries and for error messages, and calls them. Adding or
 * removing swaps in a new list under a brief lock, while a delivery walks the snapshot it took at
 * its start. One lock shared by both kinds lets a single thread deliver at a time, and a
 * per-thread record of running subscribers keeps a handler that logs from being called by its own
 * message. An error raised off the main thread reaches logging-thread subscribers at once and
 * main-thread ones through the queue.
 */
#include "logging/delivery.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/log_console.hpp"
#include "platform/core/main_thread_queue.hpp"

namespace zt::logging::detail {
namespace {

template <typename Handler>
struct Subscriber {
  SubscriptionId id;
  Handler handler;
  Delivery delivery = Delivery::LoggingThread;
  // Compared by address in RemoveErrorSubscribers and not dereferenced here.
  const void* owner = nullptr;
};

// Copy-on-write list: deliveries read a snapshot, changes swap in a new list.
template <typename Handler>
class SubscriberList {
 public:
  using List = std::vector<Subscriber<Handler>>;

  // The returned list stays alive and unchanged while the caller holds it, so a subscriber removed
  // meanwhile can still get the delivery in progress.
  std::shared_ptr<const List> Snapshot() const {
    std::lock_guard lock(mutex_);
    return list_;
  }
  template <typename Change>
  void Update(Change change) {
    // Held while the change runs, and not recursive: a change must not call Snapshot or Update on
    // the same list.
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*list_);
    change(*next);
    list_ = std::move(next);
  }
  bool Contains(SubscriptionId id) const {
    auto list = Snapshot();
    return std::any_of(list->begin(), list->end(), [id](const auto& s) { return s.id == id; });
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const List> list_ = std::make_shared<List>();
};

// Shared by both lists, so an id names one subscriber across them; inCall relies on this because
// it mixes ids of both kinds.
std::atomic<SubscriptionId> nextId{1};
// Recursive because a handler may log, which starts a nested delivery on the thread that already
// holds it.
std::recursive_mutex deliveryLock;
SubscriberList<LogCallback>& ConsoleSubscribers() {
  static SubscriberList<LogCallback> list;
  return list;
}
SubscriberList<LogErrorHandler>& ErrorSubscribers() {
  static SubscriberList<LogErrorHandler> list;
  return list;
}

// Subscribers being called on this thread right now (innermost last).
thread_local std::vector<SubscriptionId> inCall;

bool Calling(SubscriptionId id) {
  return std::find(inCall.begin(), inCall.end(), id) != inCall.end();
}

// Takes the id off again even when the handler throws; otherwise that subscriber would be skipped
// on this thread from then on.
class CallScope {
 public:
  explicit CallScope(SubscriptionId id) { inCall.push_back(id); }
  ~CallScope() { inCall.pop_back(); }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
};

// Calls `call` for each subscriber that passes `wanted` and is not already being called on this
// thread. The first failure ends the delivery and is raised once the lock is released.
template <typename List, typename Wanted, typename Call>
void Deliver(const List& list, Wanted wanted, Call call) {
  std::exception_ptr failure;
  {
    std::lock_guard lock(deliveryLock);
    for (const auto& s : list) {
      // If subscriber 3 logs B while handling A, the nested delivery skips 3 but reaches 4, so 4
      // sees B before A.
      if (!wanted(s) || Calling(s.id)) continue;
      try {
        CallScope scope(s.id);
        call(s);
      } catch (...) {
        failure = std::current_exception();
        break;
      }
    }
  }
  if (failure) std::rethrow_exception(failure);
}

// Runs in the frame's queue drain, where no caller waits for a failure: it goes to the console.
void DeliverQueuedError(const std::string& message, const std::vector<SubscriptionId>& ids) {
  // Looked up afresh by id, so a subscriber removed between the posting and the drain is not
  // called.
  auto list = ErrorSubscribers().Snapshot();
  try {
    Deliver(
        *list, [&](const auto& s) { return std::find(ids.begin(), ids.end(), s.id) != ids.end(); },
        [&](const auto& s) { s.handler(message); });
  } catch (const std::exception& e) {
    platform::Console().LogError(std::string("LogErrorEvent subscriber failed: ") + e.what());
  }
}

}  // namespace

SubscriptionId AddConsoleSubscriber(LogCallback callback) {
  SubscriptionId id = nextId++;
  ConsoleSubscribers().Update([&](auto& list) { list.push_back({id, std::move(callback)}); });
  return id;
}

void RemoveConsoleSubscriber(SubscriptionId id) {
  ConsoleSubscribers().Update(
      [id](auto& list) { std::erase_if(list, [id](const auto& s) { return s.id == id; }); });
}

void DeliverConsoleEntry(const std::string& condition, const std::string& stackTrace, LogLevel level) {
  auto list = ConsoleSubscribers().Snapshot();
  if (list->empty()) return;
  Deliver(
      *list, [](const auto&) { return true; },
      [&](const auto& s) { s.handler(condition, stackTrace, level); });
}

SubscriptionId AddErrorSubscriber(LogErrorHandler handler, Delivery delivery, const void* owner) {
  SubscriptionId id = nextId++;
  ErrorSubscribers().Update([&](auto& list) { list.push_back({id, std::move(handler), delivery, owner}); });
  return id;
}

void RemoveErrorSubscriber(SubscriptionId id) {
  ErrorSubscribers().Update(
      [id](auto& list) { std::erase_if(list, [id](const auto& s) { return s.id == id; }); });
}

void RemoveErrorSubscribers(const void* owner) {
  // A null owner matches every subscriber that was added with a null owner.
  ErrorSubscribers().Update(
      [owner](auto& list) { std::erase_if(list, [owner](const auto& s) { return s.owner == owner; }); });
}

void RaiseLogError(const std::string& message) {
  auto list = ErrorSubscribers().Snapshot();
  if (list->empty()) return;
  // On the main thread both delivery kinds are called directly and nothing is queued.
  const bool onMain = platform::Console().OnMainThreadNow();
  std::vector<SubscriptionId> later;
  if (!onMain) {
    for (const auto& s : *list)
      if (s.delivery == Delivery::MainThread) later.push_back(s.id);
  }
  if (!later.empty()) {
    // Posted before the others are called, so a failing subscriber does not lose it.
    platform::MainThread().Post([message, later] { DeliverQueuedError(message, later); });
  }
  Deliver(
      *list, [&](const auto& s) { return onMain || s.delivery == Delivery::LoggingThread; },
      [&](const auto& s) { s.handler(message); });
}

void ResetSubscribers() {
  ConsoleSubscribers().Update([](auto& list) { list.clear(); });
  ErrorSubscribers().Update([](auto& list) { list.clear(); });
}

}  // namespace zt::logging::detail
