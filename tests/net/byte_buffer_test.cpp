/*
 * Checks the byte layout and failure rules of the buffer that network messages are written to and
 * read from. Writes append big-endian values to an empty buffer, and a buffer built from bytes
 * starts reading at their beginning. Reads and writes move one shared position, so tests that read
 * back what they wrote copy it with ToBytes into a second buffer. The last test covers the
 * byte-order converter, which works on plain numbers.
 */
#include "net/byte_buffer.hpp"

#include <gtest/gtest.h>

#include "hex.hpp"

#include <functional>

#include "net/converter.hpp"

namespace zt::net {
namespace {

using testing::Hex;

// One write call and the exact bytes it must leave in a fresh buffer.
struct WriteCase {
  const char* name;
  std::function<void(ByteBuffer&)> write;
  Bytes expected;
};

TEST(ByteBufferTest, WritesBigEndianEncodings) {
  // A string carries a two-byte count of its encoded bytes, not of its characters: the single
  // character C3 A9 has count 2. Signed values are written in two's complement, so the short -2
  // becomes FF FE.
  const std::vector<WriteCase> cases = {
      {"int 1", [](ByteBuffer& b) { b.WriteInt(1); }, Hex({0, 0, 0, 1})},
      {"short -2", [](ByteBuffer& b) { b.WriteShort(-2); }, Hex({0xFF, 0xFE})},
      {"ushort", [](ByteBuffer& b) { b.WriteUShort(0xABCD); }, Hex({0xAB, 0xCD})},
      {"uint", [](ByteBuffer& b) { b.WriteUInt(0x80000001u); }, Hex({0x80, 0, 0, 1})},
      {"long -1", [](ByteBuffer& b) { b.WriteLong(-1); }, Bytes(8, 0xFF)},
      {"float 1", [](ByteBuffer& b) { b.WriteFloat(1.0f); }, Hex({0x3F, 0x80, 0, 0})},
      {"float -1.5", [](ByteBuffer& b) { b.WriteFloat(-1.5f); }, Hex({0xBF, 0xC0, 0, 0})},
      {"double 1", [](ByteBuffer& b) { b.WriteDouble(1.0); }, Hex({0x3F, 0xF0, 0, 0, 0, 0, 0, 0})},
      {"string abc", [](ByteBuffer& b) { b.WriteString("abc"); }, Hex({0, 3, 0x61, 0x62, 0x63})},
      {"empty string", [](ByteBuffer& b) { b.WriteString(""); }, Hex({0, 0})},
      {"string counts bytes", [](ByteBuffer& b) { b.WriteString("\xC3\xA9"); }, Hex({0, 2, 0xC3, 0xA9})},
      {"counted bytes",
       [](ByteBuffer& b) {
         // WriteBytes puts a four-byte count before the data, and the raw form below adds nothing.
         // The reader must know which one was used.
         b.WriteBytes(Hex({0xAA, 0xBB}));
       },
       Hex({0, 0, 0, 2, 0xAA, 0xBB})},
      {"raw bytes",
       [](ByteBuffer& b) {
         b.WriteRawBytes(Hex({0xAA, 0xBB}));
       },
       Hex({0xAA, 0xBB})},
      {"byte", [](ByteBuffer& b) { b.WriteByte(0x7F); }, Hex({0x7F})},
  };
  for (const auto& c : cases) {
    ByteBuffer buffer;
    c.write(buffer);
    EXPECT_EQ(buffer.ToBytes(), c.expected) << c.name;
  }
}

TEST(ByteBufferTest, ReadsBackEveryTypeFromAFreshBuffer) {
  ByteBuffer out;
  out.WriteByte(200);
  out.WriteInt(-123456);
  out.WriteShort(-300);
  out.WriteUShort(65000);
  out.WriteLong(-9000000000LL);
  out.WriteFloat(3.25f);
  out.WriteDouble(-2.5e100);
  out.WriteString("h\xC3\xA9llo");
  out.WriteBytes(Hex({1, 2, 3}));

  // Reads must follow the order of the writes, since the bytes carry no type marks. The values are
  // chosen to show sign handling: 200 and 65000 must not come back negative.
  ByteBuffer in(out.ToBytes());
  EXPECT_EQ(in.ReadByte(), 200);
  EXPECT_EQ(in.ReadInt32(), -123456);
  EXPECT_EQ(in.ReadShort(), -300);
  EXPECT_EQ(in.ReadUShort(), 65000);
  EXPECT_EQ(in.ReadLong(), -9000000000LL);
  EXPECT_EQ(in.ReadFloat(), 3.25f);
  EXPECT_EQ(in.ReadDouble(), -2.5e100);
  EXPECT_EQ(in.ReadString(), "h\xC3\xA9llo");
  EXPECT_EQ(in.ReadBytes(), Hex({1, 2, 3}));
  EXPECT_THROW(in.ReadByte(), EndOfStreamError);
}

TEST(ByteBufferTest, OnePositionIsSharedByWritesAndReads) {
  ByteBuffer buffer;
  buffer.WriteInt(7);
  // The write left the position at 4, the end of the data, so nothing remains to read. Wrapping
  // the bytes in a new buffer starts again at 0.
  EXPECT_THROW(buffer.ReadInt32(), EndOfStreamError);
  EXPECT_EQ(ByteBuffer(buffer.ToBytes()).ReadInt32(), 7);
}

TEST(ByteBufferTest, CountedReadsReturnWhatRemainsFixedReadsFail) {
  ByteBuffer three(Hex({1, 2, 3}));
  // A count given by the caller is an upper limit: asking for 10 of 3 bytes returns the 3. A
  // single fixed-width read at the end throws instead.
  EXPECT_EQ(three.ReadBytes(10), Hex({1, 2, 3}));
  EXPECT_THROW(three.ReadByte(), EndOfStreamError);

  // A count far beyond the data is clamped before anything is allocated.
  ByteBuffer huge(Hex({0x7F, 0xFF, 0xFF, 0xFF, 0xAA}));
  EXPECT_EQ(huge.ReadBytes(), Hex({0xAA}));

  ByteBuffer shortString(Hex({0, 5, 'a', 'b'}));
  // The count says 5 but two bytes remain, so the string is cut short without an error.
  EXPECT_EQ(shortString.ReadString(), "ab");

  // These four bytes read as the count -1. A negative count is an argument error and is not
  // clamped to what remains.
  ByteBuffer negative(Hex({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_THROW(negative.ReadBytes(), std::invalid_argument);
  EXPECT_THROW(ByteBuffer(Hex({1})).ReadBytes(-1), std::invalid_argument);

  // A fixed-width read of a count with too few bytes fails.
  EXPECT_THROW(ByteBuffer(Hex({0})).ReadString(), EndOfStreamError);
  EXPECT_THROW(ByteBuffer(Hex({0, 0, 0})).ReadBytes(), EndOfStreamError);
}

TEST(ByteBufferTest, ToBytesIgnoresThePosition) {
  ByteBuffer buffer(Hex({1, 2, 3, 4}));
  // The position is now 2, yet ToBytes still returns all four bytes.
  buffer.ReadShort();
  EXPECT_EQ(buffer.ToBytes(), Hex({1, 2, 3, 4}));
}

TEST(ByteBufferTest, InvalidUtf8IsReplaced) {
  struct Case {
    Bytes body;
    std::string expected;
  };
  // Each invalid part becomes the mark EF BF BD. E2 82 is a valid start of one character and
  // yields one mark, while in ED A0 80 no byte can join the one before it, so three marks result.
  // Valid bytes around them are kept.
  const std::vector<Case> cases = {
      {Hex({'a', 0xFF, 'b'}),
       "a\xEF\xBF\xBD"
       "b"},
      {Hex({0xC3}), "\xEF\xBF\xBD"},  // truncated sequence
      {Hex({0xE2, 0x82, 'x'}),
       "\xEF\xBF\xBD"
       "x"},                                                              // maximal prefix -> one mark
      {Hex({0xED, 0xA0, 0x80}), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {Hex({0xF0, 0x9F, 0x98, 0x80}), "\xF0\x9F\x98\x80"},                // valid 4-byte
  };
  for (const auto& c : cases) {
    // The count is built by hand with a zero high byte, so a body in this table must stay below
    // 256 bytes.
    Bytes framed = {0, static_cast<std::uint8_t>(c.body.size())};
    framed.insert(framed.end(), c.body.begin(), c.body.end());
    EXPECT_EQ(ByteBuffer(framed).ReadString(), c.expected);
  }
}

TEST(ByteBufferTest, StringLongerThanTheCountFieldWritesNothing) {
  ByteBuffer buffer;
  buffer.WriteByte(9);
  // 65535 is the largest value the two-byte count can hold. One byte more must be refused before
  // the count is written, and the length check shows it: 1 byte, a 2-byte count and 65535
  // characters, with nothing from the failed call.
  EXPECT_NO_THROW(buffer.WriteString(std::string(65535, 'x')));
  EXPECT_THROW(buffer.WriteString(std::string(65536, 'x')), std::invalid_argument);
  EXPECT_EQ(buffer.Length(), 1u + 2u + 65535u);
}

TEST(ByteBufferTest, FixedBufferIsOverwrittenInPlaceButNeverGrows) {
  ByteBuffer buffer(Hex({1, 2, 3}));
  // A buffer built from bytes starts at position 0 and keeps its size. The second short needs two
  // bytes where one is left, so it writes nothing and leaves the position at 2, where the single
  // byte 0C then fits.
  buffer.WriteShort(0x0A0B);
  EXPECT_THROW(buffer.WriteShort(0x0C0D), BufferFullError);  // all or nothing
  EXPECT_EQ(buffer.ToBytes(), Hex({0x0A, 0x0B, 3}));
  buffer.WriteByte(0x0C);
  EXPECT_EQ(buffer.ToBytes(), Hex({0x0A, 0x0B, 0x0C}));
}

TEST(ByteBufferTest, EveryOperationFailsAfterCloseButASecondClose) {
  ByteBuffer buffer;
  buffer.WriteInt(1);
  buffer.Close();
  // Closing again is allowed, so more than one owner may close without checking first. The other
  // calls below throw BufferClosedError, even SetPosition to a valid place.
  EXPECT_NO_THROW(buffer.Close());
  EXPECT_TRUE(buffer.IsClosed());
  EXPECT_THROW(buffer.WriteInt(1), BufferClosedError);
  EXPECT_THROW(buffer.ReadByte(), BufferClosedError);
  EXPECT_THROW(buffer.ToBytes(), BufferClosedError);
  EXPECT_THROW(buffer.Flush(), BufferClosedError);
  EXPECT_THROW(buffer.ReadBytes(1), BufferClosedError);
  EXPECT_THROW(buffer.SetPosition(0), BufferClosedError);
}

TEST(ConverterTest, SwapsByteOrder) {
  // The expected values assume a little-endian machine, where big-endian conversion reverses the
  // bytes and little-endian conversion returns 5 unchanged.
  EXPECT_EQ(Converter::GetBigEndian(std::int32_t{0x01020304}), 0x04030201);
  EXPECT_EQ(Converter::GetBigEndian(std::uint16_t{0x0102}), 0x0201);
  EXPECT_EQ(Converter::GetBigEndian(std::int64_t{0x0102030405060708}), 0x0807060504030201);
  EXPECT_EQ(Converter::GetBigEndian(Converter::GetBigEndian(1.5)), 1.5);
  EXPECT_EQ(Converter::GetLittleEndian(5), 5);
  // The float form converts numerically: 1.9 truncates to 1, whose swapped bytes are 0x01000000.
  EXPECT_EQ(Converter::GetBigEndian(1.9f), static_cast<float>(0x01000000));
  // Converting NaN to an integer is undefined in C++, so this form needs a defined answer for it:
  // 0, which is the same in either byte order.
  EXPECT_EQ(Converter::GetBigEndian(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
}  // namespace zt::net
