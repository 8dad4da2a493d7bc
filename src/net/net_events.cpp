#include "net/net_events.hpp"

#include <algorithm>
#include <iterator>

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

template <typename Item>
void Drop(moodycamel::ConcurrentQueue<Item>& queue) {
  Item item;
  while (queue.try_dequeue(item)) {
  }
}

}  // namespace

void NetEventQueues::AddConnEvent(std::uint64_t connection, ConnEvent event) {
  connEvents_.enqueue(QueuedConnEvent{sequence_.fetch_add(1, std::memory_order_relaxed), connection, event});
}

void NetEventQueues::AddEvent(std::uint64_t connection, Message&& message) {
  messages_.enqueue(
      QueuedMessage{sequence_.fetch_add(1, std::memory_order_relaxed), connection, std::move(message)});
}

void NetEventQueues::Clean() {
  Drop(connEvents_);
  Drop(messages_);
}

void NetEventQueues::TakeConnEvents(std::vector<QueuedConnEvent>& out) {
  TakeAll(connEvents_, out);
}
void NetEventQueues::TakeMessages(std::vector<QueuedMessage>& out) {
  TakeAll(messages_, out);
}

NetEventQueues& NetEvents() {
  static NetEventQueues queues;
  return queues;
}

}  // namespace zt::net
