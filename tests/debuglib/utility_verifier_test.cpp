/*
 * Compares the CRC-32 helpers with zlib and with known check values. ZlibCrc is the reference,
 * Sample supplies the data and StreamOf wraps it as a stream, so the range, stream and coded forms
 * can all be held against one independent result. The last test drives the hash class directly
 * with a polynomial of its own.
 */
#include "debuglib/utility/verifier.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>

#include "expect_zt_exception.hpp"

namespace zt::debuglib::Utility {
namespace {

int ZlibCrc(const Bytes& bytes) {
  // zlib returns an unsigned value while the helpers return int, so 0xCBF43926 has to be compared
  // as -873187034.
  return static_cast<int>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

Bytes Sample(std::size_t size) {
  Bytes bytes(size);
  // The i / 13 term keeps the data from repeating every 256 bytes: byte 0 is 0 but byte 256 is 19.
  // A block that is skipped, repeated or swapped therefore changes the data hashed.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
  return bytes;
}

std::istringstream StreamOf(const Bytes& bytes) {
  return std::istringstream(std::string(bytes.begin(), bytes.end()));
}

TEST(VerifierTest, TheCheckValueAndItsBytesMostSignificantFirst) {
  const Bytes check{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  const int crc = Verifier::GetCrc32(&check);
  EXPECT_EQ(crc, -873187034);
  EXPECT_EQ(Verifier::GetCrc32Bytes(crc), (Bytes{0xCB, 0xF4, 0x39, 0x26}));
  Bytes into(6, 0);
  // The four bytes land at indexes 2 to 5, and the zeros before them stay untouched.
  Verifier::GetCrc32Bytes(0x35000001, &into, 2);
  EXPECT_EQ(into, (Bytes{0, 0, 0x35, 0, 0, 1}));
}

TEST(VerifierTest, RangeAndStreamFormsMatchZlibAcrossBlocks) {
  const Bytes bytes = Sample(10000);
  // The arguments are offset and length, not offset and end: 100 and 9000 cover the bytes up to,
  // but not including, 9100.
  EXPECT_EQ(Verifier::GetCrc32(&bytes, 100, 9000), ZlibCrc(Bytes(bytes.begin() + 100, bytes.begin() + 9100)));
  std::istringstream stream = StreamOf(bytes);
  EXPECT_EQ(Verifier::GetCrc32(&stream), ZlibCrc(bytes));
}

TEST(VerifierTest, TheCodedStreamFormXorsTheLeadingBytesWithARunningCode) {
  const Bytes bytes = Sample(10000);
  const Bytes code{0x5A, 0xA5, 0x3C};
  // 5000 stops half-way, -1 codes the whole stream, and 20000 is cut to the 10000 bytes there are.
  // Bytes past the length still count in the hash, uncoded.
  for (int length : {5000, -1, 20000}) {
    SCOPED_TRACE(length);
    Bytes expected = bytes;
    const std::size_t xored = length < 0 ? bytes.size() : std::min<std::size_t>(length, bytes.size());
    // The code index follows the position in the whole stream: byte 4999 uses code[1], as 4999 % 3
    // is 1. Starting the code afresh at each block read would give another hash.
    for (std::size_t i = 0; i < xored; ++i) expected[i] ^= code[i % code.size()];
    std::istringstream stream = StreamOf(bytes);
    EXPECT_EQ(Verifier::GetCrc32(&stream, &code, length), ZlibCrc(expected));
  }
}

TEST(VerifierTest, BadArgumentsAreRejected) {
  const Bytes bytes(4);
  const Bytes empty;
  Bytes three(3);
  std::istringstream stream("x");
  // The cast picks the overload, as a bare nullptr would fit both the byte and the stream form.
  ExpectZTException([] { Verifier::GetCrc32(static_cast<const Bytes*>(nullptr)); }, "Bytes is invalid.");
  // Offset 2 plus length 3 ends at 5, one past the 4 bytes.
  ExpectZTException([&] { Verifier::GetCrc32(&bytes, 2, 3); }, "Offset or length is invalid.");
  ExpectZTException([&] { Verifier::GetCrc32(&bytes, -1, 1); }, "Offset or length is invalid.");
  ExpectZTException([] { Verifier::GetCrc32(static_cast<std::istream*>(nullptr)); }, "Stream is invalid.");
  ExpectZTException([&] { Verifier::GetCrc32(&stream, nullptr, 1); }, "Code is invalid.");
  ExpectZTException([&] { Verifier::GetCrc32(&stream, &empty, 1); }, "Code length is invalid.");
  ExpectZTException([] { Verifier::GetCrc32Bytes(1, nullptr); }, "Result is invalid.");
  ExpectZTException([&] { Verifier::GetCrc32Bytes(1, &three); }, "Offset or length is invalid.");
}

TEST(Crc32Test, AGivenPolynomialAndSeedChangeTheHash) {
  const Bytes check{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  Crc32 standard;
  standard.HashCore(check);
  EXPECT_EQ(standard.HashFinal(), 0xCBF43926u);
  // CRC-32C (Castagnoli), reflected.
  Crc32 castagnoli(0x82F63B78u, Crc32::DefaultSeed);
  castagnoli.HashCore(check);
  EXPECT_EQ(castagnoli.HashFinal(), 0xE3069283u);
  // Starting over must bring back the given seed and keep the given polynomial, so the same input
  // hashes to the same value again.
  castagnoli.Initialize();
  castagnoli.HashCore(check);
  EXPECT_EQ(castagnoli.HashFinal(), 0xE3069283u);
}

}  // namespace
}  // namespace zt::debuglib::Utility
