/*
 * Runs the game-server connection on a shared io_context: the calling thread starts work, and the
 * socket is then used on its connection's strand. ConnectServer resolves the host, makes a
 * StateObject current and posts ConnectTo; ConnectCallback starts the reading and queues
 * Connected. ReceiveCallback decodes frames into NetEvents() and reads on, or pauses while that
 * queue is full. WriteMessage posts finished frames to a send queue that is written one at a time.
 * CloseState can end a connection from any thread, so handlers test closed before they go on.
 */
#include "net/socket_client.hpp"

#include <sys/socket.h>
#include <sys/time.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "logging/log.hpp"
#include "net/net_events.hpp"
#include "net/net_log.hpp"
#include "net/socket_state.hpp"

namespace zt::net {

namespace {
void ResumeReceive();
}  // namespace

namespace detail {

SocketRuntime::SocketRuntime() : work(asio::make_work_guard(io)) {
  NetEvents().SetRoomListener(&ResumeReceive);  // the queues are made first, so they outlive us
  // The work guard keeps run() from returning while no operation is pending, so the threads last
  // until the destructor.
  for (int i = 0; i < SocketClient::kCompletionThreads; ++i) {
    threads.emplace_back([this] { io.run(); });
  }
}

// The listener goes first, so a take can no longer reach the runtime. stop() then makes run()
// return without the handlers still waiting, and every thread must be joined before its
// std::thread is destroyed.
SocketRuntime::~SocketRuntime() {
  NetEvents().SetRoomListener({});
  work.reset();
  io.stop();
  for (auto& t : threads) t.join();
  current.store(nullptr);
}

// Made on first use, so the first caller, even one that only asks for the connection id, starts
// the threads.
SocketRuntime& Runtime() {
  static SocketRuntime runtime;
  return runtime;
}

}  // namespace detail

namespace {

using detail::Runtime;
using detail::StateObject;
using State = std::shared_ptr<StateObject>;
using asio::ip::tcp;

constexpr int kSocketTimeoutMs = 4000;

// Main thread only. Apart from the runtime, so installing it starts no threads.
std::function<void()>& ConnectStartListener() {
  static std::function<void()> listener;
  return listener;
}

// Blocking time-outs as the device client sets them; asynchronous operations are not bound by them.
void SetSocketTimeouts(tcp::socket& socket) {
  timeval tv{};
  // Splits milliseconds into seconds and microseconds: 4000 gives 4 and 0, while 4500 would give 4
  // and 500000.
  tv.tv_sec = kSocketTimeoutMs / 1000;
  tv.tv_usec = (kSocketTimeoutMs % 1000) * 1000;
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

// Stamps messages with the id of the connection that received them, not the current one, so late
// messages of an older connection can be told apart and dropped.
class QueueSink final : public MessageSink {
 public:
  explicit QueueSink(std::uint64_t connection) : connection_(connection) {}
  void OnMessage(Message&& message) override { NetEvents().AddEvent(connection_, std::move(message)); }

 private:
  std::uint64_t connection_;
};

// Closes one state exactly once, whichever thread gets there first.
void CloseState(const State& state, bool dispatchEvent) {
  if (!state) return;
  std::lock_guard lock(state->eventMutex);
  if (state->closed.exchange(true)) return;
  // Read before the socket closes: closing ends a pending connect, whose completion clears the flag.
  const bool connecting = Runtime().tryConnecting.load();
  const bool wasConnected = state->connected.exchange(false);
  // The socket may be touched only on its strand, so the closing is posted; the captured state
  // lives until it has run.
  asio::post(state->strand, [state, wasConnected] {
    asio::error_code ec;
    if (wasConnected) state->workSocket.shutdown(tcp::socket::shutdown_both, ec);
    asio::error_code closeEc;
    state->workSocket.close(closeEc);
    if (ec && ec != asio::error::not_connected) detail::LogFailure("CloseSocket", ec.message());
    if (closeEc) detail::LogFailure("CloseSocket", closeEc.message());
  });
  // ConnectCallback clears tryConnecting for the current attempt before it closes the state, so a
  // failed connect does report Disconnected, while a close in the middle of connecting does not.
  if (dispatchEvent && !connecting) NetEvents().AddConnEvent(state->id, ConnEvent::Disconnected);
}

void StartReceive(const State& state);

// Reads on only while the main thread's queue has room; otherwise the next read waits for a take
// (ResumeReceive) and TCP holds the peer back meanwhile, so nothing is lost.
void ContinueReceive(const State& state) {
  if (NetEvents().Full()) {
    // The flag is set first, then the queue looked at again. Whichever side turns the flag back to
    // false, this one or ResumeReceive, starts the next read, so there are never two at once and
    // none is missed.
    state->readPaused.store(true);
    // A take that made room before the flag was seen leaves the restart to us.
    if (NetEvents().Full() || !state->readPaused.exchange(false)) return;
  }
  StartReceive(state);
}

void ResumeReceive() {
  const State state = Runtime().current.load();
  if (!state || !state->readPaused.exchange(false)) return;
  // Tested again on the strand, as the connection may be closed before this handler runs.
  asio::post(state->strand, [state] {
    if (!state->closed.load()) StartReceive(state);
  });
}

// A read may bring part of a frame or several frames; the assembler keeps the bytes between reads
// and calls the lambda with each frame. Errors thrown here reach ReceiveCallback, which closes the
// connection.
void OnReceive(const State& state, std::size_t length) {
  QueueSink sink(state->id);
  state->receiveBuffer.Append(ByteView(state->byteBuffer.data(), length), [&](ByteView frame) {
    DecodeServerFrame(frame, state->limits, state->inflated, sink);
  });
}

void ReceiveCallback(const State& state, const asio::error_code& ec, std::size_t n) {
  // Also ends the reading of the previous connection once a new connect has begun; ConnectServer
  // closes that connection whether the new attempt starts or fails.
  if (state->closed.load() || Runtime().tryConnecting.load()) return;
  if (ec == asio::error::eof || (!ec && n == 0)) {
    logging::Log::Warning("ReceiveCallback failed, bytesRead = 0");
    CloseState(state, true);
    return;
  }
  if (ec) {
    detail::LogFailure("ReceiveCallback", ec.message());
    CloseState(state, true);
    return;
  }
  // An exception leaving a handler would pass through io.run() and end the process.
  try {
    OnReceive(state, n);
  } catch (const std::exception& e) {
    detail::LogFailure("ReceiveCallback", e.what());
    CloseState(state, true);
    return;
  }
  // Comes after decoding, because the next read overwrites byteBuffer.
  ContinueReceive(state);
}

// Reads at most MAX_READ bytes. The socket was built on the strand, so its completions run there,
// and the captured state stays alive while the read is pending.
void StartReceive(const State& state) {
  state->workSocket.async_read_some(
      asio::buffer(state->byteBuffer),
      [state](const asio::error_code& ec, std::size_t n) { ReceiveCallback(state, ec, n); });
}

void ConnectCallback(const State& state, const asio::error_code& ec) {
  // Only the attempt that is current may end the connecting phase.
  if (Runtime().current.load() == state) Runtime().tryConnecting.store(false);
  if (state->closed.load()) return;
  if (ec) {
    detail::LogFailure("ConnectCallback", ec.message());
    CloseState(state, true);
    return;
  }
  // Carried out of the locked block because CloseState takes eventMutex itself; calling it from
  // the catch would deadlock.
  std::optional<std::string> failure;
  {
    std::lock_guard lock(state->eventMutex);
    if (state->closed.load()) return;  // closed since the check above
    try {
      state->connected.store(true);
      // The read can complete only after this handler has left the strand, so Connected is queued
      // ahead of the connection's first message.
      StartReceive(state);
      NetEvents().AddConnEvent(state->id, ConnEvent::Connected);
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (failure) {
    detail::LogFailure("ConnectCallback", *failure);
    CloseState(state, true);
  }
}

// The socket must be open before options can be set. Linger with 0 seconds makes close discard
// unsent data instead of waiting for it.
void PrepareSocket(tcp::socket& socket, const tcp& protocol) {
  socket.open(protocol);
  SetSocketTimeouts(socket);
  socket.set_option(tcp::no_delay(true));
  socket.set_option(asio::socket_base::linger(true, 0));
}

// Tries the addresses in turn on the strand; the socket is reopened (with its options) between tries.
void ConnectTo(const State& state, std::shared_ptr<const std::vector<tcp::endpoint>> endpoints,
               std::size_t index) {
  // With three addresses, failures at index 0 and 1 move on to the next; a failure at index 2 goes
  // to ConnectCallback. An aborted connect or a closed state is not retried.
  state->workSocket.async_connect((*endpoints)[index], [state, endpoints, index](const asio::error_code& ec) {
    if (ec && ec != asio::error::operation_aborted && !state->closed.load() &&
        index + 1 < endpoints->size()) {
      asio::error_code ignored;
      state->workSocket.close(ignored);
      try {
        PrepareSocket(state->workSocket, (*endpoints)[index + 1].protocol());
      } catch (const std::exception& e) {
        detail::LogFailure("ConnectCallback", e.what());
        ConnectCallback(state, asio::error::fault);
        return;
      }
      ConnectTo(state, endpoints, index + 1);
      return;
    }
    ConnectCallback(state, ec);
  });
}

void WriteNext(const State& state);

void SendCallback(const State& state, const asio::error_code& ec) {
  if (state->closed.load()) return;
  if (ec) {
    detail::LogFailure("SendCallback", ec.message());
    CloseState(state, true);
    return;
  }
  // Removed only now, since the write used the entry's own bytes without copying them. Frames
  // added meanwhile do not move it, as push_back on a deque keeps references valid.
  state->sendQueue.pop_front();
  if (state->sendQueue.empty()) {
    state->writing = false;
  } else {
    WriteNext(state);
  }
}

// One complete write in flight per connection, so frames never interleave.
void WriteNext(const State& state) {
  state->writing = true;
  asio::async_write(state->workSocket, asio::buffer(state->sendQueue.front()),
                    [state](const asio::error_code& ec, std::size_t) { SendCallback(state, ec); });
}

}  // namespace

bool SocketClient::tryConnecting() {
  return Runtime().tryConnecting.load();
}

std::uint64_t SocketClient::CurrentConnectionId() {
  const State state = Runtime().current.load();
  return state ? state->id : 0;
}

void SocketClient::SetOnConnectStart(std::function<void()> listener) {
  ConnectStartListener() = std::move(listener);
}

void SocketClient::SetFrameLimits(const FrameLimits& limits) {
  if (limits.maxFrameBytes == 0) throw std::invalid_argument("frame limit must be positive");
  std::lock_guard lock(Runtime().limitsMutex);
  Runtime().limits = limits;
}

FrameLimits SocketClient::GetFrameLimits() {
  std::lock_guard lock(Runtime().limitsMutex);
  return Runtime().limits;
}

bool SocketClient::ReadingHeldBack() {
  const State state = Runtime().current.load();
  return state && state->readPaused.load();
}

void SocketClient::ConnectServer(const std::string& host, int port) {
  auto& rt = Runtime();
  if (rt.tryConnecting.load()) return;
  serverHost_ = host;
  // Raised before the queues are emptied, so reads of the previous connection that complete from
  // here on queue nothing more.
  rt.tryConnecting.store(true);
  serverPort_ = port;
  NetEvents().Clean();
  if (const auto& listener = ConnectStartListener()) listener();
  try {
    if (port < 0 || port > 65535)
      throw std::invalid_argument("port " + std::to_string(port) + " is out of range");
    tcp::resolver resolver(rt.io);
    // Blocks the calling thread until the name is resolved.
    const auto results = resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service);
    if (results.empty()) throw std::runtime_error("no address for " + host);
    const tcp protocol = results.begin()->endpoint().protocol();
    // The first address chooses the family; only addresses of that family are tried.
    std::vector<tcp::endpoint> endpoints;
    for (const auto& entry : results) {
      if (entry.endpoint().protocol() == protocol) endpoints.push_back(entry.endpoint());
    }
    if (State previous = rt.current.load()) CloseState(previous, false);

    auto state = std::make_shared<StateObject>(rt.io, rt.nextId.fetch_add(1), GetFrameLimits());
    // Allowed off the strand because no other thread knows this state yet.
    PrepareSocket(state->workSocket, protocol);
    // Must come before the post: ConnectCallback clears tryConnecting only for the state that is
    // current.
    rt.current.store(state);
    auto shared = std::make_shared<const std::vector<tcp::endpoint>>(std::move(endpoints));
    asio::post(state->strand, [state, shared] {
      // A close may come before this handler. ConnectCallback is still needed to clear
      // tryConnecting, or later connects would be ignored.
      if (state->closed.load()) {
        ConnectCallback(state, asio::error::operation_aborted);
        return;
      }
      ConnectTo(state, shared, 0);
    });
  } catch (const std::exception& e) {
    detail::LogFailure("ConnectServer", e.what());
    rt.tryConnecting.store(false);
    // Closes whatever is current: the previous connection if resolving failed, otherwise possibly
    // the new state.
    CloseSocket(false);
  }
}

// Uses the address last given to this object's ConnectServer; the connection it replaces may have
// been started through another object.
void SocketClient::Reconnect() {
  if (tryConnecting()) return;
  if (IsConnected()) CloseSocket(false);
  ConnectServer(serverHost_, serverPort_);
}

bool SocketClient::IsConnected() const {
  const State state = Runtime().current.load();
  return state && state->connected.load();
}

void SocketClient::WriteMessage(ByteView message, std::string_view msgName, std::int32_t reqId) {
  auto& rt = Runtime();
  try {
    WriteClientFrame(rt.writer, message, msgName, reqId);
    const State state = rt.current.load();
    if (!state || !state->connected.load()) {
      logging::Log::Warning("WriteMessage failed, workSocket is disconnected!");
      CloseSocket(true);
      return;
    }
    // The strand gets its own copy of the frame, as the next call builds into the same writer.
    asio::post(state->strand, [state, frame = rt.writer.ToBytes()]() mutable {
      if (state->closed.load()) return;
      state->sendQueue.push_back(std::move(frame));
      if (!state->writing) WriteNext(state);
    });
  } catch (const std::exception& e) {
    detail::LogFailure("WriteMessage", e.what());
    CloseSocket(true);
  }
}

void SocketClient::CloseSocket(bool dispatchEvent) {
  CloseState(Runtime().current.load(), dispatchEvent);
}

}  // namespace zt::net
