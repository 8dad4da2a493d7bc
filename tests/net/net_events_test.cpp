#include "net/net_events.hpp"

#include <gtest/gtest.h>

namespace zt::net {
namespace {

// The held-byte count is what wakes a waiting reader: a take or a clean that forgot to give its
// bytes back would stall the connection for good.
TEST(NetEventQueuesTest, HeldBytesFollowAddsTakesAndCleansAndRoomIsReported) {
  NetEventQueues queues;
  const Message message(1, "name", 2, Bytes(100, 'x'));
  const std::size_t cost = NetEventQueues::HeldCost(message);
  queues.SetMaxHeldBytes(2 * cost);
  int roomReports = 0;
  queues.SetRoomListener([&] { ++roomReports; });

  queues.AddEvent(1, Message(message));
  EXPECT_FALSE(queues.Full());
  queues.AddEvent(1, Message(message));
  EXPECT_TRUE(queues.Full());
  EXPECT_EQ(queues.HeldBytes(), 2 * cost);

  std::vector<QueuedMessage> taken;
  queues.TakeMessages(taken);
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_EQ(queues.HeldBytes(), 0u);
  EXPECT_EQ(roomReports, 1);

  for (int i = 0; i < 3; ++i) queues.AddEvent(1, Message(message));
  queues.Clean();
  EXPECT_EQ(queues.HeldBytes(), 0u);
  EXPECT_EQ(roomReports, 2);

  // Raising the limit past what is held makes room as well.
  queues.SetMaxHeldBytes(cost);
  queues.AddEvent(1, Message(message));
  EXPECT_TRUE(queues.Full());
  const int before = roomReports;
  queues.SetMaxHeldBytes(2 * cost);
  EXPECT_EQ(roomReports, before + 1);
  EXPECT_THROW(queues.SetMaxHeldBytes(0), std::invalid_argument);
}

}  // namespace
}  // namespace zt::net
