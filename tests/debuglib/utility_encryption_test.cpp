/*
 * Checks XOR coding of byte buffers with a repeating code, done in place or on a copy.
 */
#include "debuglib/utility/encryption.hpp"

#include <gtest/gtest.h>

#include "expect_zt_exception.hpp"

namespace zt::debuglib::Utility {
namespace {

TEST(EncryptionTest, ThePositionOfTheCodeFollowsTheStartIndex) {
  Bytes bytes(8, 0);
  const Bytes code{0x10, 0x20, 0x30};
  // The code is indexed by position in the buffer, not in the range: 4 % 3 = 1 starts at 0x20.
  Encryption::GetSelfXorBytes(&bytes, 4, 4, &code);
  // Positions 1, 2, 0, 1 of the code.
  EXPECT_EQ(bytes, (Bytes{0, 0, 0, 0, 0x20, 0x30, 0x10, 0x20}));

  const Bytes original(5, 0x0F);
  const std::optional<Bytes> copy = Encryption::GetXorBytes(&original, &code);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(*copy, (Bytes{0x1F, 0x2F, 0x3F, 0x1F, 0x2F}));
  EXPECT_EQ(original, Bytes(5, 0x0F));
  Bytes back = *copy;
  // A second pass with the same code undoes the first.
  Encryption::GetSelfXorBytes(&back, &code);
  EXPECT_EQ(back, original);
}

TEST(EncryptionTest, TheQuickFormsCoverTheFirst220Bytes) {
  const Bytes code{0xFF};
  Bytes bytes(230, 0);
  Encryption::GetQuickSelfXorBytes(&bytes, &code);
  EXPECT_EQ(bytes[219], 0xFF);
  EXPECT_EQ(bytes[220], 0);

  // One byte short of 220 is refused, not shortened to fit.
  const Bytes shortBytes(219, 0);
  ExpectZTException([&] { Encryption::GetQuickXorBytes(&shortBytes, &code); },
                    "Start index or length is invalid.");
}

TEST(EncryptionTest, BadArgumentsAreRejectedAndMissingBytesDoNothing) {
  Bytes bytes(4, 1);
  const Bytes code{1};
  const Bytes empty;
  ExpectZTException([&] { Encryption::GetSelfXorBytes(&bytes, nullptr); }, "Code is invalid.");
  ExpectZTException([&] { Encryption::GetSelfXorBytes(&bytes, &empty); }, "Code length is invalid.");
  // The last pair ends at 2 + 3 = 5, past the 4 bytes.
  for (auto [start, length] : {std::pair{-1, 1}, {0, -1}, {2, 3}}) {
    SCOPED_TRACE(start);
    ExpectZTException([&] { Encryption::GetSelfXorBytes(&bytes, start, length, &code); },
                      "Start index or length is invalid.");
  }
  EXPECT_EQ(bytes, Bytes(4, 1));
  // Missing bytes return before the code is looked at, so the missing code raises nothing.
  Encryption::GetSelfXorBytes(nullptr, nullptr);
  EXPECT_FALSE(Encryption::GetXorBytes(nullptr, &code).has_value());
}

}  // namespace
}  // namespace zt::debuglib::Utility
