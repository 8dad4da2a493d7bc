/*
 * Runs a TCP game server on one thread of its own, for tests that drive it from other threads.
 * Accept registers a Session for a new connection; the session reassembles incoming bytes into
 * frames and passes them to OnFrame, which records them and calls the handler. Sends and closes
 * are posted to the io context, so socket and outbox work stays on the server thread. The session
 * map, frames, handler and counters are shared under mutex_, and changed_ wakes the waiting
 * callers.
 */
#include "devservers/game_server.hpp"

#include <deque>

#include "net/big_endian.hpp"
#include "net/frame_codec.hpp"

namespace zt::devservers {

using asio::ip::tcp;

// Pending asio callbacks hold a shared_ptr to the session, so it stays alive after OnEnded has
// removed it from the server's map.
class GameServer::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(GameServer& server, tcp::socket socket, std::uint64_t id)
      : server_(server),
        socket_(std::move(socket)),
        timer_(socket_.get_executor()),
        id_(id),
        assembler_(server.options_.maxFrameBytes) {}

  void Start() { Read(); }

  // Server thread only.
  void Queue(net::Bytes bytes, std::size_t chunkSize) {
    if (ended_) return;
    // A chunk size of 0, or one not below the length, sends the bytes whole. Otherwise they are
    // cut: 10 bytes with chunkSize 4 become pieces of 4, 4 and 2.
    if (chunkSize == 0 || chunkSize >= bytes.size()) {
      outbox_.push_back({std::move(bytes), false});
    } else {
      for (std::size_t at = 0; at < bytes.size(); at += chunkSize) {
        const std::size_t n = std::min(chunkSize, bytes.size() - at);
        outbox_.push_back({net::Bytes(bytes.begin() + at, bytes.begin() + at + n), true});
      }
    }
    // While a write or its timer is pending, the chain in Write picks up the new pieces itself;
    // starting a second one would send the front piece twice.
    if (!writing_) Write();
  }

  void Close() {
    if (ended_) return;
    // Set first because a failed read, a failed write, CloseSession and Stop can all lead here,
    // and OnEnded must count the session once.
    ended_ = true;
    asio::error_code ec;
    socket_.shutdown(tcp::socket::shutdown_both, ec);
    socket_.close(ec);
    timer_.cancel();
    // OnEnded locks mutex_, so Close must not be called with that mutex held.
    server_.OnEnded(id_);
  }

 private:
  struct Piece {
    net::Bytes bytes;
    bool paced;
  };

  void Read() {
    auto self = shared_from_this();
    socket_.async_read_some(asio::buffer(chunk_), [self](const asio::error_code& ec, std::size_t n) {
      if (ec || self->ended_) {
        self->Close();
        return;
      }
      try {
        // One read may complete no frame or several, and Dispatch runs inside this call. An
        // exception from the frame handler therefore lands in the catch below and closes the
        // session too.
        self->assembler_.Append(net::ByteView(self->chunk_.data(), n),
                                [&](net::ByteView frame) { self->Dispatch(frame); });
      } catch (const std::exception&) {
        self->Close();  // a malformed frame ends the session
        return;
      }
      if (!self->ended_) self->Read();
    });
  }

  // Layout, big-endian: 4 bytes request id, 2 bytes name length, the name, then the body. With a
  // name length of 5, the name is bytes 6 to 10 and the body starts at byte 11, possibly empty.
  void Dispatch(net::ByteView frame) {
    if (frame.size() < net::kSubMessageHeader)
      throw net::MalformedFrameError("client frame shorter than its header");
    ClientFrame out;
    out.session = id_;
    out.reqId = net::LoadBigEndian<std::int32_t>(frame.data());
    const auto nameSize = net::LoadBigEndian<std::uint16_t>(frame.data() + 4);
    // Checked before the copies below, which would otherwise read past the end of the frame.
    if (net::kSubMessageHeader + nameSize > frame.size())
      throw net::MalformedFrameError("client frame name too long");
    out.name.assign(reinterpret_cast<const char*>(frame.data() + 6), nameSize);
    out.body.assign(frame.begin() + 6 + nameSize, frame.end());
    server_.OnFrame(std::move(out));
  }

  // Sends the front piece and calls itself again when that is done, until the outbox is empty. The
  // piece stays in the deque while asio reads it; push_back on a deque does not move existing
  // elements, so Queue may add more meanwhile.
  void Write() {
    if (outbox_.empty() || ended_) {
      writing_ = false;
      return;
    }
    writing_ = true;
    auto self = shared_from_this();
    auto send = [self] {
      asio::async_write(self->socket_, asio::buffer(self->outbox_.front().bytes),
                        [self](const asio::error_code& ec, std::size_t) {
                          if (ec) {
                            self->Close();
                            return;
                          }
                          self->outbox_.pop_front();
                          self->Write();
                        });
    };
    if (outbox_.front().paced) {
      // Paced pieces leave as separate segments, so the client's reassembly sees real splits.
      timer_.expires_after(std::chrono::milliseconds(2));
      timer_.async_wait([self, send](const asio::error_code& ec) {
        // Close cancels the timer, which arrives here as an error; ended_ covers a timer that had
        // already fired.
        if (ec || self->ended_) return;
        send();
      });
    } else {
      send();
    }
  }

  GameServer& server_;
  tcp::socket socket_;
  asio::steady_timer timer_;
  const std::uint64_t id_;
  net::FrameAssembler assembler_;
  std::array<std::uint8_t, 8192> chunk_{};
  std::deque<Piece> outbox_;
  bool writing_ = false;
  bool ended_ = false;
};

GameServer::GameServer() : GameServer(Options{}) {}

GameServer::GameServer(Options options) : options_(std::move(options)), acceptor_(io_) {}

GameServer::~GameServer() {
  Stop();
}

void GameServer::Start() {
  const tcp::endpoint endpoint(asio::ip::make_address(options_.host), options_.port);
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(tcp::acceptor::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen();
  // Asks the socket for its port, since options_.port 0 lets the system choose one.
  port_ = acceptor_.local_endpoint().port();
  // Must come before the thread starts: io_.run() returns at once when no work is pending.
  Accept();
  thread_ = std::thread([this] { io_.run(); });
}

void GameServer::Stop() {
  // Makes a second call, or a destructor running after an explicit Stop, do nothing.
  if (!thread_.joinable()) return;
  asio::post(io_, [this] {
    asio::error_code ec;
    acceptor_.close(ec);
    std::map<std::uint64_t, std::shared_ptr<Session>> sessions;
    {
      std::lock_guard lock(mutex_);
      // Works on a copy because Close leads to OnEnded, which locks mutex_ and erases from
      // sessions_; looping over the member would deadlock or break the iteration.
      sessions = sessions_;
    }
    for (auto& [id, s] : sessions) s->Close();
    io_.stop();
  });
  thread_.join();
  std::lock_guard lock(mutex_);
  sessions_.clear();
}

void GameServer::Accept() {
  acceptor_.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
    if (ec) return;  // closed by Stop
    asio::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    std::shared_ptr<Session> session;
    {
      std::lock_guard lock(mutex_);
      const std::uint64_t id = nextSession_++;
      session = std::make_shared<Session>(*this, std::move(socket), id);
      // The session is in the map before it starts reading, so a handler answering its first frame
      // can find it.
      sessions_[id] = session;
      latest_ = id;
      ++accepted_;
    }
    changed_.notify_all();
    session->Start();
    Accept();
  });
}

void GameServer::OnFrame(ClientFrame frame) {
  FrameHandler handler;
  {
    std::lock_guard lock(mutex_);
    frames_.push_back(frame);
    // The handler is copied and called without the lock, so it may use methods that lock mutex_.
    // The frame is recorded first, so WaitForFrames can return before the handler has answered.
    handler = handler_;
  }
  changed_.notify_all();
  if (handler) handler(*this, frame);
}

void GameServer::OnEnded(std::uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    sessions_.erase(id);
    ++ended_;
  }
  changed_.notify_all();
}

std::shared_ptr<GameServer::Session> GameServer::Find(std::uint64_t session) const {
  std::lock_guard lock(mutex_);
  // Session 0 stands for the latest accepted one. latest_ is not reset when that session ends, so
  // the lookup then gives nullptr rather than an older session.
  const auto it = sessions_.find(session == 0 ? latest_ : session);
  return it == sessions_.end() ? nullptr : it->second;
}

void GameServer::SetHandler(FrameHandler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

GameServer::FrameHandler GameServer::EchoHandler(bool compress) {
  // Shared by the copies of the handler that OnFrame makes, so packet ids keep rising: 1, 2, 3,
  // across sessions too.
  auto packetId = std::make_shared<std::int32_t>(0);
  return [packetId, compress](GameServer& server, const ClientFrame& frame) {
    server.SendBatch(++*packetId, {net::Message(0, frame.name, frame.reqId, frame.body)}, compress,
                     frame.session);
  };
}

void GameServer::SendRaw(net::Bytes bytes, std::size_t chunkSize, std::uint64_t session) {
  // Resolved before posting, so a client that connects in the meantime does not receive these
  // bytes.
  const std::uint64_t target = session == 0 ? LatestSession() : session;
  asio::post(io_, [this, target, bytes = std::move(bytes), chunkSize]() mutable {
    // A session that has ended by now is not found, and the bytes are dropped without an error.
    if (auto s = Find(target)) s->Queue(std::move(bytes), chunkSize);
  });
}

void GameServer::SendBatch(std::int32_t packetId, const std::vector<net::Message>& messages, bool compress,
                           std::uint64_t session) {
  SendRaw(net::EncodeServerFrame(packetId, messages, compress), 0, session);
}

void GameServer::CloseSession(std::uint64_t session) {
  const std::uint64_t target = session == 0 ? LatestSession() : session;
  asio::post(io_, [this, target] {
    if (auto s = Find(target)) s->Close();
  });
}

std::size_t GameServer::Accepted() const {
  std::lock_guard lock(mutex_);
  return accepted_;
}

std::uint64_t GameServer::LatestSession() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

std::size_t GameServer::Ended() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

std::vector<ClientFrame> GameServer::Frames() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

// The predicate runs with mutex_ held, so it reads the members directly and must not call the
// locking getters. Waiting on the server thread would block the very work that changes them.
template <typename Pred>
bool GameServer::WaitUntil(Pred pred, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, pred);
}

bool GameServer::WaitForAccepted(std::size_t count, std::chrono::milliseconds timeout) const {
  return WaitUntil([&] { return accepted_ >= count; }, timeout);
}

bool GameServer::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
  return WaitUntil([&] { return frames_.size() >= count; }, timeout);
}

// Counts ended sessions in total, including those closed by the server itself, not the ones ended
// since the call.
bool GameServer::WaitForEnded(std::size_t count, std::chrono::milliseconds timeout) const {
  return WaitUntil([&] { return ended_ >= count; }, timeout);
}

}  // namespace zt::devservers
