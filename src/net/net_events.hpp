#pragma once
// The two queues between the socket completion threads and the main thread. Every item carries
// the connection it came from, so the main thread can drop what an older connection left behind,
// and a sequence number, because the lock-free queue keeps order only per producing thread.
// The messages' bytes are bounded: past the limit the socket stops reading until a take makes room.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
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
  static constexpr std::size_t kDefaultMaxHeldBytes = 4u << 20;

  // What a queued message counts against the limit.
  static std::size_t HeldCost(const Message& message);

  // Thread-safe. A message is always queued; the limit only tells the reader to wait.
  void AddConnEvent(std::uint64_t connection, ConnEvent event);
  void AddEvent(std::uint64_t connection, Message&& message);
  // Drops everything not yet taken.
  void Clean();

  // Bytes of queued messages past which the socket stops reading; at least one.
  void SetMaxHeldBytes(std::size_t bytes);
  std::size_t MaxHeldBytes() const { return maxHeldBytes_.load(); }
  std::size_t HeldBytes() const { return heldBytes_.load(); }
  bool Full() const { return HeldBytes() >= MaxHeldBytes(); }
  // Called on the taking thread after every take or drop that leaves room; the socket installs
  // it to read on. Empty to remove.
  void SetRoomListener(std::function<void()> listener);

  // Main thread: takes what is queued now, in the order it was queued. Empty when nothing is.
  void TakeConnEvents(std::vector<QueuedConnEvent>& out);
  void TakeMessages(std::vector<QueuedMessage>& out);

  std::size_t ApproxConnEvents() const { return connEvents_.size_approx(); }
  std::size_t ApproxMessages() const { return messages_.size_approx(); }

 private:
  void Release(std::size_t bytes);

  std::atomic<std::uint64_t> sequence_{0};
  std::atomic<std::size_t> heldBytes_{0};
  std::atomic<std::size_t> maxHeldBytes_{kDefaultMaxHeldBytes};
  std::mutex listenerMutex_;
  std::function<void()> onRoom_;
  moodycamel::ConcurrentQueue<QueuedMessage> messages_;
  moodycamel::ConcurrentQueue<QueuedConnEvent> connEvents_;
};

// The process-wide pair of queues.
NetEventQueues& NetEvents();

}  // namespace zt::net
