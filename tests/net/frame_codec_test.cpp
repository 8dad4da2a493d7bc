/*
 * Checks how messages are packed into length-prefixed frames and recovered from a byte stream.
 * FrameAssembler collects incoming chunks and hands out each complete frame without its four-byte
 * length. DecodeServerFrame then reads the flag, the packet id and the sub-messages, inflating the
 * payload if the flag is 1, and passes each message to a sink. Malformed input throws, but what
 * was delivered before the bad part stays delivered. Client frames have a simpler layout, with one
 * message and no flag.
 */
#include "net/frame_codec.hpp"

#include <gtest/gtest.h>

#include "hex.hpp"

#include "util/gzip.hpp"

namespace zt::net {
namespace {

using testing::Hex;

using testing::Concat;

// Keeps each message it is given, so a test can see what arrived even when decoding ended in an
// exception.
struct CollectingSink : MessageSink {
  std::vector<Message> messages;
  void OnMessage(Message&& m) override { messages.push_back(std::move(m)); }
};

// Packet 9 with (1, "A", "xy") and (2, "Bc", empty), flag 0, as it travels.
const Bytes kTwoMessageFrame = Hex({0, 0, 0,    0x1E, 0,    0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0,    1,
                                    0, 1, 0x41, 0x78, 0x79, 0, 0, 0, 8, 0, 0, 0, 2, 0, 2, 0x42, 0x63});
// The length 0x1E is 30: flag 1, packet id 4, then two sub-messages with four-byte lengths, 4 + 9
// and 4 + 8. Each sub-message holds an id of 4 bytes, a name count of 2, the name and the body, so
// the first is 4 + 2 + 1 + 2 = 9.
const std::vector<Message> kTwoMessages = {Message(9, "A", 1, ToBytes("xy")), Message(9, "Bc", 2, {})};

TEST(ClientFrameTest, FramesNameRequestIdAndBody) {
  ByteBuffer writer;
  // The length leaves itself out: id 4, name count 2, name 5 and body 3 make 14, or 0x0E.
  WriteClientFrame(writer, Hex({0xB0, 0xB1, 0xB2}), "Login", 7);
  EXPECT_EQ(writer.ToBytes(),
            Hex({0, 0, 0, 0x0E, 0, 0, 0, 7, 0, 5, 'L', 'o', 'g', 'i', 'n', 0xB0, 0xB1, 0xB2}));

  WriteClientFrame(writer, {}, "", -1);  // the writer is emptied before each frame
  EXPECT_EQ(writer.ToBytes(), Hex({0, 0, 0, 6, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));

  EXPECT_THROW(WriteClientFrame(writer, {}, std::string(65536, 'n'), 1), std::invalid_argument);
}

TEST(ServerFrameTest, EncoderProducesTheWireLayout) {
  EXPECT_EQ(EncodeServerFrame(9, kTwoMessages, false), kTwoMessageFrame);
}

TEST(ServerFrameTest, DecodesPlainAndCompressedBatchesAlike) {
  for (bool compress : {false, true}) {
    const Bytes frame = EncodeServerFrame(9, kTwoMessages, compress);
    CollectingSink sink;
    Bytes scratch;
    // The decoder expects input that begins at the flag, so the four length bytes are cut off
    // first.
    DecodeServerFrame(ByteView(frame).subspan(4), FrameLimits{}, scratch, sink);
    EXPECT_EQ(sink.messages, kTwoMessages) << "compressed=" << compress;
  }
}

TEST(ServerFrameTest, FlagOtherThanOneMeansPlain) {
  const Bytes payload = EncodeBatchPayload(3, {{Message(3, "m", 4, ToBytes("d"))}});
  // The payload is not compressed although the flag is 2. Treating any nonzero flag as gzip would
  // make this frame fail.
  const Bytes frame = EncodeServerFrameRaw(2, payload);
  CollectingSink sink;
  Bytes scratch;
  DecodeServerFrame(ByteView(frame).subspan(4), FrameLimits{}, scratch, sink);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0], Message(3, "m", 4, ToBytes("d")));
}

TEST(ServerFrameTest, PacketIdAloneYieldsNoMessage) {
  CollectingSink sink;
  Bytes scratch;
  // Flag 0 and packet id 5 form a complete batch that happens to be empty, which is not an error.
  DecodeServerFrame(Hex({0, 0, 0, 0, 5}), FrameLimits{}, scratch, sink);
  EXPECT_TRUE(sink.messages.empty());
}

TEST(ServerFrameTest, MalformedBatchesFailAndKeepEarlierMessages) {
  const Bytes good = EncodeBatchPayload(1, {{Message(1, "ok", 5, ToBytes("z"))}});
  FrameLimits tight;
  tight.maxInflatedBytes = 1024;
  struct Case {
    const char* name;
    Bytes frame;  // flag and payload
    std::size_t keptMessages;
    FrameLimits limits = {};
  };
  // A sub-message needs at least 6 bytes for its id and name count, so length 5 is refused. Length
  // 20 has 6 bytes behind it, and a sub-message of length 6 has no room for a name of 9. Where a
  // good message comes first it has already reached the sink, hence the 1.
  const std::vector<Case> cases = {
      {"no flag", {}, 0},
      {"no packet id", Hex({0, 0, 0, 1}), 0},
      {"trailing bytes", Concat({Hex({0}), good, Hex({0, 0})}), 1},
      {"sub-message shorter than header", Concat({Hex({0}), good, Hex({0, 0, 0, 5, 0, 0, 0, 1, 0})}), 1},
      {"negative sub-message", Concat({Hex({0}), good, Hex({0xFF, 0xFF, 0xFF, 0xFF})}), 1},
      {"sub-message longer than its batch", Concat({Hex({0}), good, Hex({0, 0, 0, 20, 0, 0, 0, 1, 0, 0})}),
       1},
      {"name past its sub-message", Concat({Hex({0}), good, Hex({0, 0, 0, 6, 0, 0, 0, 1, 0, 9})}), 1},
      {"flagged but not gzip", Concat({Hex({1}), good}), 0},
      {"truncated gzip",
       [&] {
         // Half of the stream keeps a valid gzip start but loses its end, so decoding must notice
         // the missing part instead of accepting partial output.
         const Bytes z = util::GzipCompress(good);
         return Concat({Hex({1}), Bytes(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(z.size() / 2))});
       }(),
       0},
      {"inflates past the cap", Concat({Hex({1}), util::GzipCompress(Bytes(4096, 0))}), 0, tight},
  };
  for (const auto& c : cases) {
    CollectingSink sink;
    Bytes scratch;
    EXPECT_THROW(DecodeServerFrame(c.frame, c.limits, scratch, sink), MalformedFrameError) << c.name;
    EXPECT_EQ(sink.messages.size(), c.keptMessages) << c.name;
  }
}

TEST(ServerFrameTest, InflateCapIsInclusive) {
  FrameLimits limits;
  const Bytes payload = EncodeBatchPayload(1, {{Message(1, "n", 0, Bytes(1000, 7))}});
  // Output of exactly the limit is accepted, and a limit one byte lower refuses the same frame.
  limits.maxInflatedBytes = payload.size();
  const Bytes frame = Concat({Hex({1}), util::GzipCompress(payload)});
  CollectingSink sink;
  Bytes scratch;
  DecodeServerFrame(frame, limits, scratch, sink);
  ASSERT_EQ(sink.messages.size(), 1u);
  limits.maxInflatedBytes = payload.size() - 1;
  EXPECT_THROW(DecodeServerFrame(frame, limits, scratch, sink), MalformedFrameError);
}

std::vector<Bytes> Reassemble(FrameAssembler& assembler, const Bytes& stream, std::size_t chunk) {
  std::vector<Bytes> frames;
  for (std::size_t at = 0; at < stream.size(); at += chunk) {
    const std::size_t n = std::min(chunk, stream.size() - at);
    // The last chunk may be shorter than the rest. The callback copies the bytes because it is
    // given a view, not a buffer of its own.
    assembler.Append(ByteView(stream.data() + at, n),
                     [&](ByteView f) { frames.emplace_back(f.begin(), f.end()); });
  }
  return frames;
}

TEST(FrameAssemblerTest, SplitsAndCoalescedFramesComeOutWholeAndInOrder) {
  const Bytes second = EncodeServerFrame(10, {{Message(10, "later", 3, ToBytes("abc"))}}, false);
  const Bytes stream = Concat({kTwoMessageFrame, second});
  // Chunks of 1 and 3 bytes split the length field itself. The first frame's size puts a chunk
  // boundary exactly between the frames, and the whole stream delivers both in one call.
  for (std::size_t chunk :
       {std::size_t{1}, std::size_t{3}, std::size_t{5}, kTwoMessageFrame.size(), stream.size()}) {
    FrameAssembler assembler;
    const auto frames = Reassemble(assembler, stream, chunk);
    ASSERT_EQ(frames.size(), 2u) << "chunk " << chunk;
    EXPECT_EQ(frames[0], Bytes(kTwoMessageFrame.begin() + 4, kTwoMessageFrame.end()));
    EXPECT_EQ(frames[1], Bytes(second.begin() + 4, second.end()));
    EXPECT_EQ(assembler.Buffered(), 0u);
  }
}

TEST(FrameAssemblerTest, WaitsUntilMoreThanTheLengthHasArrived) {
  FrameAssembler assembler;
  int frames = 0;
  const auto count = [&](ByteView) { ++frames; };
  // The length 1 is known now but its byte is not here yet, so all four bytes stay buffered. The
  // next byte completes the frame.
  assembler.Append(Hex({0, 0, 0, 1}), count);
  EXPECT_EQ(assembler.Buffered(), 4u);
  EXPECT_EQ(frames, 0);
  assembler.Append(Hex({0}), count);
  EXPECT_EQ(frames, 1);
}

// A bad length is refused as soon as its four bytes are there, alone or behind a whole frame.
TEST(FrameAssemblerTest, RejectsBadLengthsBeforeBuffering) {
  struct Case {
    const char* name;
    Bytes head;
  };
  // With a cap of 4096, 0x1001 is 4097 and one too many. The first byte 0x80 makes the length
  // negative as a signed 32-bit number.
  const std::vector<Case> cases = {
      {"zero", Hex({0, 0, 0, 0})},
      {"negative", Hex({0x80, 0, 0, 0})},
      {"over the cap", Hex({0, 0, 0x10, 1})},
      {"largest int", Hex({0x7F, 0xFF, 0xFF, 0xFF})},
  };
  for (const auto& c : cases) {
    FrameAssembler alone(4096);
    EXPECT_THROW(alone.Append(c.head, [](ByteView) {}), MalformedFrameError) << c.name;
    // The whole frame in front is still handed out before the exception, so a caller can have
    // handled frames from an Append that throws.
    FrameAssembler behindAFrame(4096);
    int frames = 0;
    EXPECT_THROW(behindAFrame.Append(Concat({kTwoMessageFrame, c.head}), [&](ByteView) { ++frames; }),
                 MalformedFrameError)
        << c.name;
    EXPECT_EQ(frames, 1) << c.name;
    FrameAssembler splitIn(4096);
    // Three bytes do not make a length, so nothing is judged yet. The fourth byte alone must
    // trigger the refusal.
    splitIn.Append(ByteView(c.head).first(3), [](ByteView) {});
    EXPECT_THROW(splitIn.Append(ByteView(c.head).last(1), [](ByteView) {}), MalformedFrameError) << c.name;
  }
  FrameAssembler atCap(4096);
  // 0x1000 equals the cap and is allowed. One of the 4096 bytes has arrived, so the frame simply
  // waits for the rest.
  EXPECT_NO_THROW(atCap.Append(Hex({0, 0, 0x10, 0, 1}), [](ByteView) {}));
}

}  // namespace
}  // namespace zt::net
