/*
 * Checks conversions between pixels and physical lengths, between numbers and raw bytes, and
 * between text and bytes in several encodings. The length conversions depend on a static screen
 * DPI that has to be set first; the others work on the buffers passed in. Rejected input is
 * recognised by the exact message of the exception.
 */
#include "debuglib/utility/converter.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "expect_zt_exception.hpp"

namespace zt::debuglib::Utility {
namespace {

class ConverterTest : public ::testing::Test {
 protected:
  // Zero counts as not set, so no DPI leaks into a later test.
  void TearDown() override { Converter::ScreenDpi(0.0f); }
};

struct LengthCase {
  const char* name;
  std::function<float(float)> convert;
  float input;
  float atDpi100;
};

// At 100 DPI, 100 px are one inch or 2.54 cm, and 250 px are 2.5 inches. Each conversion is listed
// with its inverse.
const LengthCase kLengthCases[] = {
    {"CentimetersFromPixels", Converter::GetCentimetersFromPixels, 100.0f, 2.54f},
    {"PixelsFromCentimeters", Converter::GetPixelsFromCentimeters, 2.54f, 100.0f},
    {"InchesFromPixels", Converter::GetInchesFromPixels, 250.0f, 2.5f},
    {"PixelsFromInches", Converter::GetPixelsFromInches, 2.5f, 250.0f},
};

TEST_F(ConverterTest, ScreenLengthsNeedAPositiveDpi) {
  for (const LengthCase& c : kLengthCases) {
    SCOPED_TRACE(c.name);
    // From the second case on, 100 DPI is still set from the case before, so this also shows that
    // a value of zero or less takes a valid setting away.
    for (float dpi : {0.0f, -1.0f}) {
      Converter::ScreenDpi(dpi);
      ExpectZTException([&] { c.convert(c.input); }, "You must set screen DPI first.");
    }
    Converter::ScreenDpi(100.0f);
    EXPECT_NEAR(c.convert(c.input), c.atDpi100, 1e-3f);
  }
}

TEST_F(ConverterTest, ValuesRoundTripInMachineOrderAtAnOffset) {
  // The four bytes written at offset 3 fill positions 3 to 6. The filler at 2 and 7 shows a write
  // that strays on either side.
  Bytes buffer(12, 0xEE);
  Converter::GetBytes(std::int32_t{-2}, &buffer, 3);
  EXPECT_EQ(Converter::GetInt32(&buffer, 3), -2);
  EXPECT_EQ(buffer[2], 0xEE);
  EXPECT_EQ(buffer[7], 0xEE);

  EXPECT_EQ(Converter::GetBytes(std::uint16_t{0x0102}),
            (Converter::IsLittleEndian() ? Bytes{2, 1} : Bytes{1, 2}));
  const Bytes d = Converter::GetBytes(1.5);
  EXPECT_EQ(Converter::GetDouble(&d), 1.5);
  const Bytes c = Converter::GetBytes(u'\u4e2d');
  EXPECT_EQ(c.size(), 2u);
  EXPECT_EQ(Converter::GetChar(&c), u'\u4e2d');
  const Bytes b = Converter::GetBytes(true);
  EXPECT_TRUE(Converter::GetBoolean(&b));
  // Just the top bit is set, a value beyond the range of a signed 64-bit integer.
  const Bytes u = Converter::GetBytes(std::uint64_t{1} << 63);
  EXPECT_EQ(Converter::GetUInt64(&u), std::uint64_t{1} << 63);
}

TEST_F(ConverterTest, BadBuffersAndStartsAreRejected) {
  Bytes four(4);
  ExpectZTException([] { Converter::GetBytes(std::int32_t{1}, nullptr, 0); }, "Buffer is invalid.");
  ExpectZTException([&] { Converter::GetBytes(std::int32_t{1}, &four, -1); }, "Start index is invalid.");
  // Start 1 would need 5 bytes of the 4. The 8-byte read below fails the same way with its start
  // left at the default.
  ExpectZTException([&] { Converter::GetBytes(std::int32_t{1}, &four, 1); }, "Start index is invalid.");
  ExpectZTException([&] { Converter::GetInt64(&four); }, "Start index is invalid.");
  ExpectZTException([] { Converter::GetInt32(nullptr); }, "Value is invalid.");
}

struct EncodingCase {
  Encoding encoding;
  const char* text;
  Bytes bytes;
  // Differs from text where the encoding cannot hold a character.
  const char* readBack;
};

TEST_F(ConverterTest, TextEncodesAndDecodesPerEncoding) {
  const EncodingCase cases[] = {
      {Encoding::UTF8, "a\xe4\xb8\xad", {'a', 0xE4, 0xB8, 0xAD}, "a\xe4\xb8\xad"},
      {Encoding::ASCII, "a\xe4\xb8\xad", {'a', '?'}, "a?"},
      {Encoding::UTF16LE, "a\xe4\xb8\xad", {'a', 0, 0x2D, 0x4E}, "a\xe4\xb8\xad"},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.encoding));
    EXPECT_EQ(Converter::GetBytes(c.text, &c.encoding), c.bytes);
    EXPECT_EQ(Converter::GetString(&c.bytes, &c.encoding), c.readBack);
  }
  EXPECT_EQ(Converter::GetBytes("ok"), (Bytes{'o', 'k'}));
  const Bytes high{'a', 0xC3};
  const Encoding ascii = Encoding::ASCII;
  EXPECT_EQ(Converter::GetString(&high, &ascii), "a?");
  // The range ends before the byte above 127, so nothing has to be replaced.
  EXPECT_EQ(Converter::GetString(&high, 0, 1), "a");
}

TEST_F(ConverterTest, TextFormsRejectMissingPartsAndShortBuffers) {
  const Bytes bytes{'a'};
  Bytes two(2);
  ExpectZTException([] { Converter::GetBytes(nullptr); }, "Value is invalid.");
  // The cast picks the overload, as a bare nullptr would also fit the one that takes a buffer.
  ExpectZTException([] { Converter::GetBytes("a", static_cast<const Encoding*>(nullptr)); },
                    "Encoding is invalid.");
  ExpectZTException([] { Converter::GetString(nullptr); }, "Value is invalid.");
  ExpectZTException([&] { Converter::GetString(&bytes, nullptr); }, "Encoding is invalid.");
  ExpectZTException([&] { Converter::GetBytes("abc", &two); }, "Start index is invalid.");
  ExpectZTException([&] { Converter::GetString(&bytes, 0, 2); }, "Start index or length is invalid.");
  // Returns the number of bytes written; text that fills the buffer exactly is accepted.
  EXPECT_EQ(Converter::GetBytes("ab", &two, 0), 2);
  EXPECT_EQ(two, (Bytes{'a', 'b'}));
}

}  // namespace
}  // namespace zt::debuglib::Utility
