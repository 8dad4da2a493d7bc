#include "net/net_events.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace zt::net {

namespace {

template <typename Item>
void TakeAll(moodycamel::ConcurrentQueue<Item>& queue, std::vector<Item>& out) {
  out.clear();
  constexpr std::size_t kChunk = 64;
  for (;;) {
    // Room is made first and never exceeded, so moving an item in cannot throw and lose the
    // items still in the queue's block; the vector keeps its capacity from frame to frame.
    out.reserve(out.size() + std::max(kChunk, queue.size_approx()));
    const std::size_t got = queue.try_dequeue_bulk(std::back_inserter(out), out.capacity() - out.size());
    if (got == 0) break;
  }
  // Items of one connection come from one strand but possibly several threads; restore their order.
  if (!std::is_sorted(out.begin(), out.end(),
                      [](const Item& a, const Item& b) { return a.sequence < b.sequence; })) {
    std::sort(out.begin(), out.end(), [](const Item& a, const Item& b) { return a.sequence < b.sequence; });
  }
}

void Drop(moodycamel::ConcurrentQueue<QueuedConnEvent>& queue) {
  QueuedConnEvent item;
  while (queue.try_dequeue(item)) {
  }
}

std::size_t Drop(moodycamel::ConcurrentQueue<QueuedMessage>& queue) {
  std::size_t bytes = 0;
  QueuedMessage item;
  while (queue.try_dequeue(item)) bytes += NetEventQueues::HeldCost(item.message);
  return bytes;
}

}  // namespace

std::size_t NetEventQueues::HeldCost(const Message& message) {
  return sizeof(QueuedMessage) + message.MsgName.size() + message.Data.size();
}

void NetEventQueues::AddConnEvent(std::uint64_t connection, ConnEvent event) {
  connEvents_.enqueue(QueuedConnEvent{sequence_.fetch_add(1, std::memory_order_relaxed), connection, event});
}

void NetEventQueues::AddEvent(std::uint64_t connection, Message&& message) {
  // Counted before it can be taken, so a take never subtracts what was not yet added.
  heldBytes_.fetch_add(HeldCost(message));
  messages_.enqueue(
      QueuedMessage{sequence_.fetch_add(1, std::memory_order_relaxed), connection, std::move(message)});
}

void NetEventQueues::Clean() {
  Drop(connEvents_);
  Release(Drop(messages_));
}

void NetEventQueues::SetMaxHeldBytes(std::size_t bytes) {
  if (bytes == 0) throw std::invalid_argument("the limit of held received bytes must be positive");
  maxHeldBytes_.store(bytes);
  Release(0);  // a higher limit may leave room for a waiting reader
}

void NetEventQueues::SetRoomListener(std::function<void()> listener) {
  std::lock_guard lock(listenerMutex_);
  onRoom_ = std::move(listener);
}

void NetEventQueues::Release(std::size_t bytes) {
  heldBytes_.fetch_sub(bytes);
  if (Full()) return;
  std::lock_guard lock(listenerMutex_);
  if (onRoom_) onRoom_();
}

void NetEventQueues::TakeConnEvents(std::vector<QueuedConnEvent>& out) {
  TakeAll(connEvents_, out);
}
void NetEventQueues::TakeMessages(std::vector<QueuedMessage>& out) {
  TakeAll(messages_, out);
  std::size_t bytes = 0;
  for (const QueuedMessage& item : out) bytes += HeldCost(item.message);
  Release(bytes);
}

NetEventQueues& NetEvents() {
  static NetEventQueues queues;
  return queues;
}

}  // namespace zt::net
