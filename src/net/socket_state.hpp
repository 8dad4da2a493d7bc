#pragma once
// One connection attempt and the process-wide socket runtime (internal to the socket client).
#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "net/byte_buffer.hpp"
#include "net/frame_codec.hpp"

namespace zt::net::detail {

class StateObject : public std::enable_shared_from_this<StateObject> {
 public:
  static constexpr std::size_t MAX_READ = 8192;

  StateObject(asio::io_context& io, std::uint64_t id, const FrameLimits& limits)
      : id(id),
        limits(limits),
        strand(asio::make_strand(io)),
        workSocket(strand),
        receiveBuffer(limits.maxFrameBytes) {}

  const std::uint64_t id;
  const FrameLimits limits;
  asio::strand<asio::io_context::executor_type> strand;
  asio::ip::tcp::socket workSocket;  // touched only on the strand once made current

  // Strand only: one receive is outstanding at a time.
  std::array<std::uint8_t, MAX_READ> byteBuffer{};
  FrameAssembler receiveBuffer;
  Bytes inflated;
  // Set while no receive is outstanding because the main thread's queue is full.
  std::atomic<bool> readPaused{false};
  // Strand only: frames waiting behind the one being written.
  std::deque<Bytes> sendQueue;
  bool writing = false;

  std::atomic<bool> closed{false};
  std::atomic<bool> connected{false};
  // Held while the end of the connect queues Connected and while a close queues Disconnected, so
  // a close on another thread comes wholly before the connect's end (no Connected) or after it.
  std::mutex eventMutex;
};

struct SocketRuntime {
  SocketRuntime();
  ~SocketRuntime();

  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work;
  std::atomic<std::shared_ptr<StateObject>> current;
  std::atomic<bool> tryConnecting{false};
  std::atomic<std::uint64_t> nextId{1};
  std::mutex limitsMutex;
  FrameLimits limits;
  ByteBuffer writer;  // main thread only: every outgoing frame is built here
  std::vector<std::thread> threads;
};

SocketRuntime& Runtime();

}  // namespace zt::net::detail
