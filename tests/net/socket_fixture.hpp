#pragma once
// Shared pieces of the socket tests: a clean connection state per test, bounded waits over the
// event queues, and a listener whose full backlog keeps a connect pending.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include <asio.hpp>

#include "devservers/game_server.hpp"
#include "net/net_events.hpp"
#include "net/socket_client.hpp"
#include "platform/core/log_console.hpp"

namespace zt::net::testing {

struct Seen {
  std::vector<ConnEvent> events;
  std::vector<Message> messages;
  std::size_t Count(ConnEvent e) const {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), e));
  }
};

// Moves whatever is queued into seen until pred holds or the time runs out.
inline bool PumpUntil(Seen& seen, const std::function<bool(const Seen&)>& pred,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<QueuedConnEvent> events;
  std::vector<QueuedMessage> messages;
  for (;;) {
    NetEvents().TakeConnEvents(events);
    for (auto& e : events) seen.events.push_back(e.event);
    NetEvents().TakeMessages(messages);
    for (auto& m : messages) seen.messages.push_back(std::move(m.message));
    if (pred(seen)) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Waits until pred holds (bounded).
inline bool WaitFor(const std::function<bool()>& pred,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Waits until the client is no longer connecting.
inline bool WaitNotConnecting(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (SocketClient::tryConnecting()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline bool WarningLogged(std::string_view text) {
  for (const auto& m : platform::Console().Messages(platform::LogType::Warning)) {
    if (m.find(text) != std::string::npos) return true;
  }
  return false;
}

class SocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WaitNotConnecting());
    SocketClient::CloseSocket(false);
    SocketClient::SetFrameLimits(FrameLimits{});
    NetEvents().Clean();
    NetEvents().SetMaxHeldBytes(NetEventQueues::kDefaultMaxHeldBytes);
    platform::Console().ClearEntries();
    server_.Start();
  }
  void TearDown() override {
    SocketClient::CloseSocket(false);
    WaitNotConnecting();
    server_.Stop();
    NetEvents().Clean();
    NetEvents().SetMaxHeldBytes(NetEventQueues::kDefaultMaxHeldBytes);
  }

  // Connects and waits for Connected and the server's accept.
  void ConnectAndWait(Seen& seen) {
    const std::size_t before = server_.Accepted();
    const std::size_t connected = seen.Count(ConnEvent::Connected);
    client_.ConnectServer("127.0.0.1", server_.Port());
    ASSERT_TRUE(
        PumpUntil(seen, [&](const Seen& s) { return s.Count(ConnEvent::Connected) == connected + 1; }));
    ASSERT_TRUE(server_.WaitForAccepted(before + 1));
    ASSERT_TRUE(client_.IsConnected());
  }

  devservers::GameServer server_;
  SocketClient client_;
};

// A listener that never accepts, with its backlog filled, so the next connect to it stays
// pending (the kernel drops its handshake) until it is closed.
class StalledListener {
 public:
  StalledListener() : acceptor_(io_) {
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(endpoint.protocol());
    acceptor_.bind(endpoint);
    acceptor_.listen(0);
    // Non-blocking connects: the second one may never complete, which is the point.
    const auto target = acceptor_.local_endpoint();
    for (int i = 0; i < 2; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      fillers_.push_back(fd);
      ::connect(fd, target.data(), static_cast<socklen_t>(target.size()));
    }
    // The first filler's handshake completes at once; from then on the queue is full and further
    // handshakes are dropped.
    pollfd first{fillers_.front(), POLLOUT, 0};
    if (::poll(&first, 1, 10000) != 1) throw std::runtime_error("the first filler never connected");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!AcceptQueueFull()) {
      if (std::chrono::steady_clock::now() > giveUp)
        throw std::runtime_error("the accept queue never filled");
      std::this_thread::yield();
    }
  }
  ~StalledListener() {
    for (int fd : fillers_) ::close(fd);
  }
  StalledListener(const StalledListener&) = delete;
  StalledListener& operator=(const StalledListener&) = delete;
  std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

 private:
  // For a listening socket Linux reports the accept queue's length and its limit in these fields.
  bool AcceptQueueFull() {
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(acceptor_.native_handle(), IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
      throw std::runtime_error("no TCP_INFO for the listener");
    return info.tcpi_unacked > info.tcpi_sacked;
  }

  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::vector<int> fillers_;
};

}  // namespace zt::net::testing
