#pragma once
// A game server that speaks the client's frame format, for development and tests. It records every
// frame it receives and replies through a replaceable handler; tests can also push raw bytes (split
// into paced writes), batches (optionally gzip-compressed) and closes to any session.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "net/bytes.hpp"
#include "net/message.hpp"

namespace zt::devservers {

// One frame as the client sent it.
struct ClientFrame {
  std::uint64_t session = 0;
  std::int32_t reqId = 0;
  std::string name;
  net::Bytes body;
};

class GameServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  // 0: any free port
    std::size_t maxFrameBytes = 16u << 20;
  };
  // Called on the server thread for every frame received.
  using FrameHandler = std::function<void(GameServer& server, const ClientFrame& frame)>;

  GameServer();
  explicit GameServer(Options options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds and starts serving on a thread of its own; throws when the address cannot be bound.
  void Start();
  void Stop();
  std::uint16_t Port() const { return port_; }

  void SetHandler(FrameHandler handler);
  // Replies with one batch holding the same message, packet ids counting up from 1.
  static FrameHandler EchoHandler(bool compress = false);

  // Pushes to a session (0: the latest accepted). A chunk size above 0 splits the bytes into
  // separate writes of that size, a little apart, so the client sees them arrive in pieces.
  void SendRaw(net::Bytes bytes, std::size_t chunkSize = 0, std::uint64_t session = 0);
  void SendBatch(std::int32_t packetId, const std::vector<net::Message>& messages, bool compress,
                 std::uint64_t session = 0);
  // Closes a session from the server side.
  void CloseSession(std::uint64_t session = 0);

  std::size_t Accepted() const;
  std::uint64_t LatestSession() const;
  // Sessions that have ended (closed by the client, by the server or by a malformed frame).
  std::size_t Ended() const;
  std::vector<ClientFrame> Frames() const;

  // Bounded waits for what the server observes; false on time-out.
  bool WaitForAccepted(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  bool WaitForEnded(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  class Session;
  friend class Session;

  void Accept();
  void OnFrame(ClientFrame frame);
  void OnEnded(std::uint64_t id);
  std::shared_ptr<Session> Find(std::uint64_t session) const;
  template <typename Pred>
  bool WaitUntil(Pred pred, std::chrono::milliseconds timeout) const;

  Options options_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
  std::uint16_t port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  FrameHandler handler_;
  std::map<std::uint64_t, std::shared_ptr<Session>> sessions_;
  std::vector<ClientFrame> frames_;
  std::uint64_t nextSession_ = 1;
  std::uint64_t latest_ = 0;
  std::size_t accepted_ = 0;
  std::size_t ended_ = 0;
};

}  // namespace zt::devservers
