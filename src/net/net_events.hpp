#pragma once
// The two queues between the socket completion threads and the main thread. Every item carries
// the connection it came from, so the main thread can drop what an older connection left behind,
// and a sequence number, because the lock-free queue keeps order only per producing thread.
#include <atomic>
#include <cstdint>
#include <vector>

#include <concurrentqueue/concurrentqueue.h>

#include "net/message.hpp"

namespace zt::net {

struct QueuedMessage {
  std::uint64_t sequence = 0;
  std::uint64_t connection = 0;
  Message message;
};

struct QueuedConnEvent {
  std::uint64_t sequence = 0;
  std::uint64_t connection = 0;
  ConnEvent event = ConnEvent::Connected;
};

class NetEventQueues {
 public:
  // Thread-safe.
  void AddConnEvent(std::uint64_t connection, ConnEvent event);
  void AddEvent(std::uint64_t connection, Message&& message);
  // Drops everything not yet taken.
  void Clean();

  // Main thread: takes what is queued now, in the order it was queued. Empty when nothing is.
  void TakeConnEvents(std::vector<QueuedConnEvent>& out);
  void TakeMessages(std::vector<QueuedMessage>& out);

  std::size_t ApproxConnEvents() const { return connEvents_.size_approx(); }
  std::size_t ApproxMessages() const { return messages_.size_approx(); }

 private:
  std::atomic<std::uint64_t> sequence_{0};
  moodycamel::ConcurrentQueue<QueuedMessage> messages_;
  moodycamel::ConcurrentQueue<QueuedConnEvent> connEvents_;
};

// The process-wide pair of queues.
NetEventQueues& NetEvents();

}  // namespace zt::net
