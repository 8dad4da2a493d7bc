/*
 * Exercises SocketClient directly against a local game server, with no engine or Lua involved.
 * What the client reports goes into the shared NetEvents() queues, and PumpUntil moves it into a
 * Seen record that keeps growing until a condition holds or time runs out. Sent frames are checked
 * on the server's side. Connection state, frame limits and the queue limit are shared by the whole
 * process; tests change them freely because the fixture's SetUp puts them back.
 */
#include "net/socket_client.hpp"

#include <gtest/gtest.h>

#include "net/frame_codec.hpp"
#include "socket_fixture.hpp"
#include "util/gzip.hpp"

namespace zt::net {
namespace {

using testing::PumpUntil;
using testing::Seen;
using testing::SocketTest;
using testing::WarningLogged;

// Both carry the packet id of the batch they are sent in, and the second has an empty body, so a
// zero-length message is covered as well.
const std::vector<Message> kTwoMessages = {Message(9, "A", 1, ToBytes("xy")), Message(9, "Bc", 2, {})};

TEST_F(SocketTest, FramesReachTheServerWholeAndInCallOrder) {
  Seen seen;
  ConnectAndWait(seen);
  // Large bodies need several socket writes each; the send queue must not interleave them.
  std::vector<Bytes> bodies;
  // Ten of the forty bodies hold 300000 bytes or a little more, the others at most 39, so small
  // messages are queued behind large ones still being written. The fill byte differs per body,
  // which makes mixed-up content visible.
  for (int i = 0; i < 40; ++i) {
    bodies.emplace_back(static_cast<std::size_t>(i % 4 == 0 ? 300000 + i : i), static_cast<std::uint8_t>(i));
  }
  // The request ids start at -1, so a negative id has to survive the trip too.
  for (int i = 0; i < 40; ++i) client_.WriteMessage(bodies[i], "msg" + std::to_string(i), i * 3 - 1);
  ASSERT_TRUE(server_.WaitForFrames(40));
  const auto frames = server_.Frames();
  ASSERT_EQ(frames.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(frames[i].name, "msg" + std::to_string(i));
    EXPECT_EQ(frames[i].reqId, i * 3 - 1);
    EXPECT_EQ(frames[i].body, bodies[i]) << i;
  }
}

TEST_F(SocketTest, BatchesSplitIntoSingleBytesOrCompressedArriveAsMessages) {
  Seen seen;
  ConnectAndWait(seen);
  // The last argument sends the frame one byte at a time, so the client must piece together the
  // length as well as the payload from many reads.
  server_.SendRaw(EncodeServerFrame(9, kTwoMessages, false), 1);
  ASSERT_TRUE(PumpUntil(seen, [](const Seen& s) { return s.messages.size() == 2; }));
  EXPECT_EQ(seen.messages, kTwoMessages);

  // Seen accumulates; without this the next wait would be satisfied at once by the two messages
  // already there.
  seen.messages.clear();
  server_.SendBatch(9, kTwoMessages, true);
  ASSERT_TRUE(PumpUntil(seen, [](const Seen& s) { return s.messages.size() == 2; }));
  EXPECT_EQ(seen.messages, kTwoMessages);
  EXPECT_TRUE(client_.IsConnected());
}

TEST_F(SocketTest, CoalescedFramesAreDeliveredInFrameThenPayloadOrder) {
  Seen seen;
  ConnectAndWait(seen);
  Bytes stream;
  std::vector<Message> expected;
  for (int packet = 1; packet <= 30; ++packet) {
    std::vector<Message> batch;
    for (int k = 0; k < 3; ++k)
      batch.emplace_back(packet, "m" + std::to_string(k), packet * 10 + k, Bytes(packet, 'x'));
    // Even packets are compressed and odd ones are not, so the two kinds alternate within one
    // stream. Thirty packets of three messages give 90, with request ids 10 to 12 for the first
    // packet and 300 to 302 for the last.
    const Bytes frame = EncodeServerFrame(packet, batch, packet % 2 == 0);
    stream.insert(stream.end(), frame.begin(), frame.end());
    expected.insert(expected.end(), batch.begin(), batch.end());
  }
  server_.SendRaw(stream);  // one write holding all thirty frames
  ASSERT_TRUE(PumpUntil(seen, [&](const Seen& s) { return s.messages.size() == expected.size(); }));
  EXPECT_EQ(seen.messages, expected);
}

// A peer that sends far more than the main thread takes: the queue stays near its limit, the
// socket stops reading while it is full, and every message still arrives, in order.
TEST_F(SocketTest, AFullQueueHoldsTheReadingBackAndLosesNothing) {
  constexpr std::size_t kLimit = 64 * 1024;
  constexpr std::size_t kMaxFrame = 16 * 1024;
  constexpr int kCount = 2000;  // 8 MB, more than the kernel's buffers hold between the two ends
  // Both limits are set before connecting. A frame here carries one body of 4000 bytes and so fits
  // well within 16 KB.
  SocketClient::SetFrameLimits(FrameLimits{kMaxFrame, kMaxFrame});
  NetEvents().SetMaxHeldBytes(kLimit);
  Seen seen;
  ConnectAndWait(seen);
  Bytes stream;
  for (int i = 0; i < kCount; ++i) {
    const Bytes frame =
        EncodeServerFrame(1, {{Message(1, "m", i, Bytes(4000, static_cast<std::uint8_t>(i)))}}, false);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  server_.SendRaw(std::move(stream));

  // Nothing is taken from the queue until the client has stopped reading; otherwise the held-back
  // state might not be reached.
  ASSERT_TRUE(testing::WaitFor([] { return SocketClient::ReadingHeldBack(); }));
  // One read past the limit may finish a frame begun before it; nothing more is taken in.
  const std::size_t bound = kLimit + 2 * (kMaxFrame + 8192);
  EXPECT_LE(NetEvents().HeldBytes(), bound);

  std::vector<QueuedMessage> taken;
  std::vector<Message> received;
  ASSERT_TRUE(testing::WaitFor(
      [&] {
        // Taking empties the queue, and the room this makes is what lets the client read on. A
        // round that finds nothing simply tries again.
        NetEvents().TakeMessages(taken);
        std::size_t bytes = 0;
        for (auto& item : taken) {
          bytes += NetEventQueues::HeldCost(item.message);
          received.push_back(std::move(item.message));
        }
        EXPECT_LE(bytes, bound);
        return received.size() >= static_cast<std::size_t>(kCount);
      },
      std::chrono::seconds(30)));
  // The wait ends at kCount or more, so the exact count is checked separately to catch a message
  // delivered twice.
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(received[i].ReqId, i);
    ASSERT_EQ(received[i].Data, Bytes(4000, static_cast<std::uint8_t>(i))) << i;
  }
  EXPECT_TRUE(client_.IsConnected());
  EXPECT_FALSE(SocketClient::ReadingHeldBack());
}

TEST_F(SocketTest, ServerCloseRaisesDisconnectedOnce) {
  Seen seen;
  ConnectAndWait(seen);
  server_.CloseSession();
  ASSERT_TRUE(PumpUntil(seen, [](const Seen& s) { return s.Count(ConnEvent::Disconnected) == 1; }));
  EXPECT_FALSE(client_.IsConnected());
  client_.Close(true);
  client_.WriteMessage(ToBytes("late"), "late", 1);  // no second event either
  // A check that something does not happen has to use up its whole timeout, which is why it is
  // kept at 100 ms.
  EXPECT_FALSE(PumpUntil(
      seen, [](const Seen& s) { return s.Count(ConnEvent::Disconnected) > 1; },
      std::chrono::milliseconds(100)));
  // A read of zero bytes is how a socket reports that the peer closed in an orderly way.
  EXPECT_TRUE(WarningLogged("ReceiveCallback failed, bytesRead = 0"));
}

TEST_F(SocketTest, ClientCloseRaisesDisconnectedOnceAndEndsTheSession) {
  Seen seen;
  ConnectAndWait(seen);
  // Three closes in a row, the last through the static function, must yield a single event between
  // them.
  client_.Close(true);
  client_.Close(true);
  SocketClient::CloseSocket(true);
  ASSERT_TRUE(server_.WaitForEnded(1));
  ASSERT_TRUE(PumpUntil(seen, [](const Seen& s) { return s.Count(ConnEvent::Disconnected) == 1; }));
  EXPECT_FALSE(PumpUntil(
      seen, [](const Seen& s) { return s.Count(ConnEvent::Disconnected) > 1; },
      std::chrono::milliseconds(100)));
  EXPECT_FALSE(client_.IsConnected());
}

TEST_F(SocketTest, MalformedFramesCloseWithOneDisconnectedKeepingEarlierMessages) {
  // Caps of 64 KB put the 1 MB cases below out of bounds without sending much data.
  SocketClient::SetFrameLimits(FrameLimits{1 << 16, 1 << 16});
  const Bytes good = EncodeBatchPayload(5, {{Message(5, "first", 1, ToBytes("ok"))}});
  // Builds the start of a frame: the length, then one zero byte in the place of the compression
  // flag.
  auto withLength = [](std::int32_t length) {
    ByteBuffer b;
    b.WriteInt(length);
    b.WriteByte(0);
    return b.ToBytes();
  };
  auto concat = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    std::size_t kept;
  };
  // The bytes FF FF FF FB are -5 as a big-endian 32-bit number. The gzip case shrinks a megabyte
  // of zeros to about a kilobyte, so it passes the frame cap and breaks the limit when unpacked.
  // In the last case a length of 50 is followed by six bytes; the whole message before it is still
  // delivered, hence one kept.
  const std::vector<Case> cases = {
      {"zero length", withLength(0), 0},
      {"negative length", withLength(-5), 0},
      // Only the four length bytes arrive: the length alone already breaks the format.
      {"zero length alone", Bytes(4, 0), 0},
      {"negative length alone", {0xFF, 0xFF, 0xFF, 0xFB}, 0},
      {"zero length after a whole frame", concat(EncodeServerFrameRaw(0, good), Bytes(4, 0)), 1},
      {"length over the cap", withLength(1 << 20), 0},
      {"gzip bomb", EncodeServerFrameRaw(1, util::GzipCompress(Bytes(1 << 20, 0))), 0},
      {"not gzip", EncodeServerFrameRaw(1, good), 0},
      {"sub-message longer than its batch",
       EncodeServerFrameRaw(0, concat(good, {0, 0, 0, 50, 0, 0, 0, 1, 0, 0})), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Seen seen;
    ConnectAndWait(seen);
    // Cleared after connecting, so the warning found below belongs to this case and not to an
    // earlier one.
    platform::Console().ClearEntries();
    server_.SendRaw(c.bytes);
    ASSERT_TRUE(PumpUntil(seen, [](const Seen& s) { return s.Count(ConnEvent::Disconnected) == 1; }));
    // No further wait is needed: PumpUntil takes connection events first and messages second
    // before it tests the condition, so messages queued ahead of Disconnected are already in seen.
    EXPECT_EQ(seen.messages.size(), c.kept);
    EXPECT_TRUE(WarningLogged("ReceiveCallback Err: "));
    EXPECT_FALSE(client_.IsConnected());
    EXPECT_FALSE(PumpUntil(
        seen, [](const Seen& s) { return s.Count(ConnEvent::Disconnected) > 1; },
        std::chrono::milliseconds(50)));
  }
}

TEST_F(SocketTest, WriteWithoutConnectionDisconnectsOnlyAnOpenConnection) {
  // Before any connection there is nothing to close and nothing is queued.
  client_.WriteMessage(ToBytes("x"), "x", 1);
  Seen seen;
  EXPECT_FALSE(PumpUntil(
      seen, [](const Seen& s) { return !s.events.empty(); }, std::chrono::milliseconds(50)));
  EXPECT_TRUE(WarningLogged("WriteMessage failed, workSocket is disconnected!"));

  // A name that cannot be framed fails the write and closes the connection once.
  ConnectAndWait(seen);
  client_.WriteMessage(ToBytes("x"), std::string(70000, 'n'), 1);
  ASSERT_TRUE(PumpUntil(seen, [](const Seen& s) { return s.Count(ConnEvent::Disconnected) == 1; }));
  EXPECT_TRUE(WarningLogged("WriteMessage Err: "));
  // The failed write must not leave part of a frame on the wire that the server would take for a
  // message.
  EXPECT_TRUE(server_.Frames().empty());
}

TEST_F(SocketTest, RefusedConnectRaisesDisconnectedBadPortRaisesNothing) {
  std::uint16_t unused;
  {
    // Port 0 lets the kernel pick a free port. The acceptor closes at the end of this scope, so
    // nothing listens there and the connect is refused.
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    unused = probe.local_endpoint().port();
  }
  Seen seen;
  client_.ConnectServer("127.0.0.1", unused);
  ASSERT_TRUE(PumpUntil(seen, [](const Seen& s) { return s.Count(ConnEvent::Disconnected) == 1; }));
  EXPECT_EQ(seen.Count(ConnEvent::Connected), 0u);
  EXPECT_TRUE(WarningLogged("ConnectCallback Err: "));
  EXPECT_FALSE(client_.IsConnected());

  // Ports end at 65535, so this fails before a connect starts, with a warning but no event.
  client_.ConnectServer("127.0.0.1", 70000);
  EXPECT_FALSE(SocketClient::tryConnecting());
  EXPECT_TRUE(WarningLogged("ConnectServer Err: "));
  // The Disconnected of the refused connect is still in seen, so a new event would make the size
  // exceed one.
  EXPECT_FALSE(PumpUntil(
      seen, [](const Seen& s) { return s.events.size() > 1; }, std::chrono::milliseconds(50)));
}

TEST_F(SocketTest, ConnectsWhileConnectingAreIgnoredAndACloseThenIsSilent) {
  testing::StalledListener stalled;
  // Keeps the connect pending for as long as the test needs, where a normal listener would accept
  // it within moments.
  client_.ConnectServer("127.0.0.1", stalled.Port());
  ASSERT_TRUE(SocketClient::tryConnecting());
  client_.ConnectServer("127.0.0.1", server_.Port());
  client_.Reconnect();
  // The port still names the first target, so the ignored call has not overwritten it, and the
  // real server sees no connection.
  EXPECT_EQ(client_.serverPort(), stalled.Port());
  EXPECT_FALSE(client_.IsConnected());

  client_.Close(true);  // no event while connecting
  ASSERT_TRUE(testing::WaitNotConnecting());
  Seen seen;
  EXPECT_FALSE(PumpUntil(
      seen, [](const Seen& s) { return !s.events.empty(); }, std::chrono::milliseconds(100)));
  EXPECT_EQ(server_.Accepted(), 0u);

  // The connect that ended that way leaves the client free to connect again.
  client_.ConnectServer("127.0.0.1", server_.Port());
  ASSERT_TRUE(PumpUntil(seen, [](const Seen& s) { return s.Count(ConnEvent::Connected) == 1; }));
}

TEST_F(SocketTest, ReconnectReplacesTheConnectionWithoutAnEvent) {
  Seen seen;
  ConnectAndWait(seen);
  const std::uint64_t first = SocketClient::CurrentConnectionId();
  client_.Reconnect();
  // The first Connected is still counted in seen, so the second connection brings the number to 2.
  ASSERT_TRUE(PumpUntil(seen, [](const Seen& s) { return s.Count(ConnEvent::Connected) == 2; }));
  EXPECT_EQ(seen.Count(ConnEvent::Disconnected), 0u);
  EXPECT_NE(SocketClient::CurrentConnectionId(), first);
  ASSERT_TRUE(server_.WaitForAccepted(2));
  ASSERT_TRUE(server_.WaitForEnded(1));  // the first session was closed
  client_.WriteMessage(ToBytes("b"), "after", 2);
  ASSERT_TRUE(server_.WaitForFrames(1));
  // The message is written through the same client object but must travel over the new session.
  EXPECT_EQ(server_.Frames()[0].session, server_.LatestSession());
}

}  // namespace
}  // namespace zt::net
