/*
 * Builds and parses the frames exchanged with the game server. Received bytes pass through
 * FrameAssembler, which uses CheckedLength to cut them into frames; DecodeServerFrame then
 * inflates a frame if needed and hands its messages to a sink. The server-side encoders nest the
 * other way: messages become a batch payload, which is optionally compressed and then wrapped with
 * flag and length. A length field never counts its own four bytes.
 */
#include "net/frame_codec.hpp"

#include <cstring>
#include <string>

#include "net/big_endian.hpp"
#include "net/utf8.hpp"
#include "util/errors.hpp"
#include "util/gzip.hpp"

namespace zt::net {

void WriteClientFrame(ByteBuffer& writer, ByteView body, std::string_view msgName, std::int32_t reqId) {
  if (msgName.size() > ByteBuffer::kMaxStringBytes) {
    throw std::invalid_argument("message name of " + std::to_string(msgName.size()) +
                                " UTF-8 bytes is longer than 65535");
  }
  // A 5-byte name and a 10-byte body give 6 + 5 + 10 = 21, and the frame takes 25 bytes with the
  // length field. Both size checks come before Clear, so a rejected message leaves the writer's
  // content alone.
  const std::size_t length = kSubMessageHeader + msgName.size() + body.size();
  if (length > 0x7FFFFFFFu) throw std::invalid_argument("message too large for one frame");
  // Throws for a writer over fixed bytes; the writer has to be a growable one.
  writer.Clear();
  writer.WriteInt(static_cast<std::int32_t>(length));
  writer.WriteInt(reqId);
  writer.WriteString(msgName);
  writer.WriteRawBytes(body);
  writer.Flush();
}

std::size_t FrameAssembler::CheckedLength(const std::uint8_t* at) const {
  const auto length = LoadBigEndian<std::int32_t>(at);
  // Zero is refused too, as a frame holds at least its flag byte. The sign must be tested before
  // the cast, which would turn a negative length into a huge one.
  if (length <= 0) throw MalformedFrameError("frame length " + std::to_string(length) + " is not positive");
  if (static_cast<std::size_t>(length) > maxFrame_) {
    throw MalformedFrameError("frame length " + std::to_string(length) + " exceeds the limit of " +
                              std::to_string(maxFrame_) + " bytes");
  }
  return static_cast<std::size_t>(length);
}

void DecodeServerFrame(ByteView frame, const FrameLimits& limits, Bytes& scratch, MessageSink& sink) {
  if (frame.empty()) throw MalformedFrameError("frame without a flag byte");
  ByteView payload = frame.subspan(1);
  // Any other flag value is treated as an uncompressed payload.
  if (frame[0] == kCompressedFlag) {
    try {
      scratch = util::GzipDecompress(payload, limits.maxInflatedBytes);
    } catch (const util::UtilError& e) {
      throw MalformedFrameError(std::string("compressed batch: ") + e.what());
    }
    // From here the payload views scratch, so scratch must stay unchanged until the loop ends.
    payload = scratch;
  }
  if (payload.size() < 4) throw MalformedFrameError("batch without a packet id");
  const auto packetId = LoadBigEndian<std::int32_t>(payload.data());
  std::size_t pos = 4;
  // At the top of each round pos is at a sub-message length or at the end. A batch with just a
  // packet id delivers nothing.
  while (pos < payload.size()) {
    const std::size_t left = payload.size() - pos;
    if (left < 4) throw MalformedFrameError("batch ends inside a sub-message length");
    const auto size = LoadBigEndian<std::int32_t>(payload.data() + pos);
    pos += 4;
    // Also catches negative sizes, so the cast below keeps the value.
    if (size < static_cast<std::int32_t>(kSubMessageHeader)) {
      throw MalformedFrameError("sub-message of " + std::to_string(size) +
                                " bytes is shorter than its header");
    }
    const auto subSize = static_cast<std::size_t>(size);
    if (subSize > payload.size() - pos) {
      throw MalformedFrameError("sub-message of " + std::to_string(size) + " bytes is longer than its batch");
    }
    const std::uint8_t* sub = payload.data() + pos;
    const auto reqId = LoadBigEndian<std::int32_t>(sub);
    const auto nameSize = LoadBigEndian<std::uint16_t>(sub + 4);
    // Equality is allowed and means empty data: size 9 with a 3-byte name leaves 9 - 6 - 3 = 0
    // bytes.
    if (kSubMessageHeader + nameSize > subSize) {
      throw MalformedFrameError("message name runs past its sub-message");
    }
    const std::string_view rawName(reinterpret_cast<const char*>(sub + kSubMessageHeader), nameSize);
    const std::uint8_t* data = sub + kSubMessageHeader + nameSize;
    // Name and data are copied out, so the message does not depend on the frame or scratch.
    sink.OnMessage(Message(packetId, RepairUtf8(rawName), reqId, Bytes(data, sub + subSize)));
    pos += subSize;
  }
}

namespace {

void AppendBigEndianInt(Bytes& out, std::int32_t v) {
  // Kept as an offset, because resize may move the storage.
  const std::size_t at = out.size();
  out.resize(at + 4);
  StoreBigEndian(out.data() + at, v);
}

}  // namespace

Bytes EncodeBatchPayload(std::int32_t packetId, std::span<const Message> messages) {
  Bytes out;
  AppendBigEndianInt(out, packetId);
  for (const Message& m : messages) {
    if (m.MsgName.size() > ByteBuffer::kMaxStringBytes) throw std::invalid_argument("message name too long");
    AppendBigEndianInt(out, static_cast<std::int32_t>(kSubMessageHeader + m.MsgName.size() + m.Data.size()));
    AppendBigEndianInt(out, m.ReqId);
    // High byte first: a name of 300 bytes (0x012C) is written as 01 2C.
    out.push_back(static_cast<std::uint8_t>(m.MsgName.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(m.MsgName.size() & 0xFF));
    out.insert(out.end(), m.MsgName.begin(), m.MsgName.end());
    out.insert(out.end(), m.Data.begin(), m.Data.end());
  }
  return out;
}

Bytes EncodeServerFrameRaw(std::uint8_t flag, ByteView payload) {
  Bytes out;
  out.reserve(5 + payload.size());
  // The length includes the flag: a 10-byte payload gives 11, and 15 bytes in total. The flag and
  // payload are not checked against each other.
  AppendBigEndianInt(out, static_cast<std::int32_t>(1 + payload.size()));
  out.push_back(flag);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

Bytes EncodeServerFrame(std::int32_t packetId, std::span<const Message> messages, bool compress) {
  const Bytes payload = EncodeBatchPayload(packetId, messages);
  if (!compress) return EncodeServerFrameRaw(0, payload);
  // The packet id is compressed along with the messages; length and flag stay readable outside.
  return EncodeServerFrameRaw(kCompressedFlag, util::GzipCompress(payload));
}

}  // namespace zt::net
