#pragma once
// The game's one TCP connection to the game server. The connection state is process-wide: any
// SocketClient object acts on the same current connection. Completions run on a small thread pool
// and only enqueue into NetEvents(); the main thread delivers from there.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "net/bytes.hpp"
#include "net/frame_codec.hpp"

namespace zt::net {

class SocketClient {
 public:
  // Thread-pool size for socket completions.
  static constexpr int kCompletionThreads = 2;

  void OnRegister() {}
  void OnRemove() { Close(true); }
  void Close(bool dispatchEvent) { CloseSocket(dispatchEvent); }

  // Ignored while a connect is in progress. Drops undelivered events, closes the previous
  // connection without an event and starts connecting; Connected or Disconnected follows.
  void ConnectServer(const std::string& host, int port);
  void Reconnect();
  bool IsConnected() const;
  // One frame per call, sent in call order behind any frame still being written.
  void WriteMessage(ByteView message, std::string_view msgName, std::int32_t reqId);

  // Closes the current connection once; Disconnected is queued when asked and not connecting.
  static void CloseSocket(bool dispatchEvent);

  const std::string& serverHost() const { return serverHost_; }
  int serverPort() const { return serverPort_; }

  static bool tryConnecting();
  // Id of the current connection (0 before the first): items queued for another one are stale.
  static std::uint64_t CurrentConnectionId();
  // Main thread. Called at the start of every connect, once the queues are emptied, so whoever
  // took items from them drops those it has not delivered yet. Empty to remove.
  static void SetOnConnectStart(std::function<void()> listener);
  // Limits for connections started after the call.
  static void SetFrameLimits(const FrameLimits& limits);
  static FrameLimits GetFrameLimits();
  // True while the current connection has stopped reading because the main thread's queue is
  // full (NetEventQueues::MaxHeldBytes); it reads on once a take makes room.
  static bool ReadingHeldBack();

 private:
  std::string serverHost_;
  int serverPort_ = 0;
};

}  // namespace zt::net
