/*
 * Covers the byte helpers: copying values to and from their memory image, reading text as arrays
 * of integers, and comparing vectors through pointers. Reads are checked against the bytes at hand
 * and throw std::out_of_range when they don't fit. The text functions work on UTF-16 little-endian
 * bytes, so a UTF-8 argument is converted before its bytes are counted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/k_tool_bytes.hpp"

namespace zt::util {
namespace {

// The padding makes the memory image longer than the two members together. The defaulted
// comparison looks at the members and ignores the padding bytes.
struct Record {
  std::uint8_t tag;
  std::int32_t value;  // three bytes of padding before it
  bool operator==(const Record&) const = default;
};

TEST(KToolBytes, RecordsRoundTripThroughTheirMemoryImage) {
  const Record record{7, -123456};
  Bytes bytes = StructToBytes(record);
  ASSERT_EQ(bytes.size(), sizeof(Record));
  EXPECT_EQ(BytesToStruct<Record>(bytes, 0), record);

  // Three bytes in front put the record at offset 3, where its int32 is misaligned. The bytes must
  // be copied out, as reading through a cast pointer would be undefined.
  bytes.insert(bytes.begin(), 3, 0xEE);  // an unaligned offset reads the same
  EXPECT_EQ(BytesToStruct<Record>(bytes, 3), record);
  EXPECT_EQ(BytesToStruct<std::uint16_t>(Bytes{0x34, 0x12}, 0), 0x1234);
}

TEST(KToolBytes, ReadsPastTheBytesRaise) {
  const Bytes bytes(8, 0);
  // A 4-byte read from 8 bytes fits up to offset 4. Offset 5 leaves 3 bytes and 8 leaves none; 9
  // would make size minus offset wrap, and the largest size_t would make offset plus 4 wrap to 3,
  // so a bounds check must avoid both sums.
  for (std::size_t offset : {std::size_t{5}, std::size_t{8}, std::size_t{9}, std::size_t{0} - 1}) {
    SCOPED_TRACE(offset);
    EXPECT_THROW(BytesToStruct<std::uint32_t>(bytes, offset), std::out_of_range);
  }
  EXPECT_EQ(BytesToStruct<std::uint32_t>(bytes, 4), 0u);
  EXPECT_THROW(BytesToStruct<std::uint8_t>(ByteView{}, 0), std::out_of_range);
}

TEST(KToolBytes, TextBytesReadAsLittleEndianIntegers) {
  // "AB" is 41 00 42 00; "名" (U+540D) is 0D 54.
  EXPECT_EQ(StrBytesToArray<std::uint8_t>("AB", 4), (std::vector<std::uint8_t>{0x41, 0, 0x42, 0}));
  EXPECT_EQ(StrBytesToArray<std::uint16_t>("AB", 2), (std::vector<std::uint16_t>{0x41, 0x42}));
  // The bytes 41 00 42 00 form one value with the first byte lowest, hence 0x00420041. The count
  // is in elements of the target type, not in characters.
  EXPECT_EQ(StrBytesToArray<std::int32_t>("AB", 1), (std::vector<std::int32_t>{0x00420041}));
  EXPECT_EQ(StrBytesToArray<std::uint64_t>("ABCD", 1), (std::vector<std::uint64_t>{0x0044004300420041ull}));
  EXPECT_EQ(StrBytesToArray<std::int16_t>("\xef\xbf\xbf", 1), (std::vector<std::int16_t>{-1}));  // U+FFFF
  EXPECT_EQ(StrBytesToArray<std::uint16_t>("名", 1), (std::vector<std::uint16_t>{0x540D}));
  EXPECT_TRUE(StrBytesToArray<std::uint32_t>("", 0).empty());
}

TEST(KToolBytes, TextsShortOfBytesRaiseNamingBothSizes) {
  try {
    // "ABC" has 3 UTF-16 units, so 6 bytes, while two 4-byte values need 8. Both sizes must appear
    // in the message.
    StrBytesToArray<std::uint32_t>("ABC", 2);
    ADD_FAILURE() << "six bytes cannot hold two 4-byte values";
  } catch (const std::out_of_range& e) {
    EXPECT_THAT(e.what(), ::testing::AllOf(::testing::HasSubstr("8 bytes"), ::testing::HasSubstr("6 bytes")));
  }
  EXPECT_THROW(StrBytesToArray<std::uint8_t>("A", -1), std::out_of_range);
  EXPECT_THROW(StrBytesToArray<std::uint64_t>("A", 0x7FFFFFFF), std::out_of_range);
}

TEST(KToolBytes, ArraysEqual) {
  const std::vector<int> a{1, 2}, same{1, 2}, other{1, 3}, longer{1, 2, 3};
  EXPECT_TRUE(ArraysEqual(&a, &a));
  EXPECT_TRUE(ArraysEqual(&a, &same));
  EXPECT_FALSE(ArraysEqual(&a, &other));
  EXPECT_FALSE(ArraysEqual(&a, &longer));
  // The cast gives the template an element type to deduce from; one null pointer against a vector
  // is unequal. Two null pointers are equal, and there the type has to be written out.
  EXPECT_FALSE(ArraysEqual(&a, static_cast<const std::vector<int>*>(nullptr)));
  EXPECT_TRUE(ArraysEqual<int>(nullptr, nullptr));
}

}  // namespace
}  // namespace zt::util
