#pragma once
// The game server's wire format. All integers are big-endian.
//
// Client to server, one frame per message:
//   i32 L = 6 + n + b | i32 request id | u16 n | n bytes name (UTF-8) | b bytes body
// Server to client:
//   i32 L (bytes after it) | u8 flag (1 = gzip) | payload
//   payload: i32 packet id, then repeated { i32 s | i32 request id | u16 n | name | s - 6 - n bytes data }
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "net/byte_buffer.hpp"
#include "net/bytes.hpp"
#include "net/message.hpp"

namespace zt::net {

// A frame that breaks the format or a limit; the connection that carried it is closed.
class MalformedFrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FrameLimits {
  std::size_t maxFrameBytes = 16u << 20;     // largest length field accepted
  std::size_t maxInflatedBytes = 64u << 20;  // largest payload after gunzip
};

inline constexpr std::uint8_t kCompressedFlag = 1;
inline constexpr std::size_t kSubMessageHeader = 6;  // request id and name count

// Builds one client frame in writer, which is emptied first.
void WriteClientFrame(ByteBuffer& writer, ByteView body, std::string_view msgName, std::int32_t reqId);

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void OnMessage(Message&& message) = 0;
};

// Splits one server frame (flag and payload, without the length field) into messages, handing
// each to the sink as soon as it is read, so messages before a fault are kept. scratch holds the
// inflated payload and is reused between calls.
void DecodeServerFrame(ByteView frame, const FrameLimits& limits, Bytes& scratch, MessageSink& sink);

// Reassembles frames from the received byte stream. Nothing is allocated from a length field
// before it has been checked against the limit.
class FrameAssembler {
 public:
  explicit FrameAssembler(std::size_t maxFrameBytes = FrameLimits{}.maxFrameBytes)
      : maxFrame_(maxFrameBytes) {}

  // Appends bytes and hands every complete frame (without its length field) to onFrame, in order.
  template <typename OnFrame>
  void Append(ByteView bytes, OnFrame&& onFrame) {
    if (buffer_.empty()) {
      // Nothing held back: whole frames are handed out straight from the received bytes.
      const std::size_t used = Consume(bytes, onFrame);
      buffer_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(used), bytes.end());
      return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    const std::size_t used = Consume(buffer_, onFrame);
    if (used > 0) buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(used));
  }

  std::size_t Buffered() const { return buffer_.size(); }
  void Reset() { buffer_.clear(); }

 private:
  // Hands out every complete frame at the start of data; returns the bytes used.
  template <typename OnFrame>
  std::size_t Consume(ByteView data, OnFrame& onFrame) {
    std::size_t pos = 0;
    // A bad length is refused as soon as its four bytes are there; a good one waits for its frame.
    while (data.size() - pos >= 4) {
      const std::size_t length = CheckedLength(data.data() + pos);
      if (data.size() - pos - 4 < length) break;
      onFrame(ByteView(data.data() + pos + 4, length));
      pos += 4 + length;
    }
    return pos;
  }
  std::size_t CheckedLength(const std::uint8_t* at) const;

  std::size_t maxFrame_;
  Bytes buffer_;
};

// Encoders for the server side (the development server, tests and benchmarks).
Bytes EncodeBatchPayload(std::int32_t packetId, std::span<const Message> messages);
Bytes EncodeServerFrame(std::int32_t packetId, std::span<const Message> messages, bool compress);
// A frame around an arbitrary payload, for feeding malformed batches.
Bytes EncodeServerFrameRaw(std::uint8_t flag, ByteView payload);

}  // namespace zt::net
