/*
 * Copies records to and from byte buffers and checks the cached block that the copies pass
 * through. The block is reached through static calls, so its size and contents carry over from one
 * call to the next, and the fixture frees it after each test. The cases cover how the block grows,
 * the start index, sizes that differ from the record's, and the message for each bad argument.
 */
#include "debuglib/utility/marshal.hpp"

#include <gtest/gtest.h>

#include "expect_zt_exception.hpp"

namespace zt::debuglib::Utility {
namespace {

struct Record {
  std::int32_t id;
  std::int32_t value;
};

class MarshalTest : public ::testing::Test {
 protected:
  // Without this the block would outlive the test, and the opening check for size 0 in the growth
  // test would depend on the order the tests run in.
  void TearDown() override { Marshal::FreeCachedHGlobal(); }
};

TEST_F(MarshalTest, TheBlockGrowsInWholeBlocksAndIsFreed) {
  EXPECT_EQ(Marshal::CachedHGlobalSize(), 0);
  // Requests round up to multiples of 4096: 1 gives 4096 and 5000 gives 8192. The later request
  // for 10 leaves 8192 in place, since a smaller size does not shrink the block.
  Marshal::EnsureCachedHGlobalSize(1);
  EXPECT_EQ(Marshal::CachedHGlobalSize(), 4096);
  Marshal::EnsureCachedHGlobalSize(5000);
  EXPECT_EQ(Marshal::CachedHGlobalSize(), 8192);
  Marshal::EnsureCachedHGlobalSize(10);
  EXPECT_EQ(Marshal::CachedHGlobalSize(), 8192);
  ExpectZTException([] { Marshal::EnsureCachedHGlobalSize(-1); }, "Ensure size is invalid.");
  Marshal::FreeCachedHGlobal();
  EXPECT_EQ(Marshal::CachedHGlobalSize(), 0);
}

TEST_F(MarshalTest, RecordsRoundTripAtAStartIndex) {
  // 12 bytes are the 4 skipped ones plus the 8 of a Record. The 0xEE filler shows at index 3 that
  // nothing is written ahead of the start index.
  Bytes buffer(12, 0xEE);
  Marshal::StructureToBytes(Record{7, -3}, &buffer, 4);
  EXPECT_EQ(buffer[3], 0xEE);
  const Record back = Marshal::BytesToStructure<Record>(&buffer, 4);
  EXPECT_EQ(back.id, 7);
  EXPECT_EQ(back.value, -3);
  EXPECT_EQ(Marshal::StructureToBytes(Record{1, 2}).size(), sizeof(Record));
}

TEST_F(MarshalTest, ASizeOtherThanTheRecordNeverReadsOrWritesPastIt) {
  // Larger: the tail past the record is zero, not left-over block contents.
  Marshal::EnsureCachedHGlobalSize(16);
  // Reading these 16 bytes in leaves 0xAB in the block, so the zero tail checked below has to come
  // from clearing and not from a fresh block.
  Bytes dirty(16, 0xAB);
  Marshal::BytesToStructure<std::array<std::uint8_t, 16>>(&dirty);
  const Bytes wide = Marshal::StructureToBytes(Record{1, 2}, 16);
  ASSERT_EQ(wide.size(), 16u);
  EXPECT_EQ(Bytes(wide.begin() + 8, wide.end()), Bytes(8, 0));
  // Smaller: only that many bytes come in, the rest of the record reads as zero.
  const Bytes full = Marshal::StructureToBytes(Record{5, 9});
  // The 4 bytes cover id alone, so the 9 stored in value stays behind and value reads as 0.
  const Record half = Marshal::BytesToStructure<Record>(4, &full);
  EXPECT_EQ(half.id, 5);
  EXPECT_EQ(half.value, 0);
  // A size far above the record: the block grows to hold it.
  Bytes big(10000, 1);
  // 10000 rounds up to three blocks of 4096, which is 12288.
  Marshal::StructureToBytes(Record{1, 1}, 10000, &big, 0);
  EXPECT_EQ(Marshal::CachedHGlobalSize(), 12288);
}

TEST_F(MarshalTest, BadArgumentsAreRejected) {
  Bytes four(4);
  ExpectZTException([] { Marshal::StructureToBytes(Record{}, -1); }, "Structure size is invalid.");
  ExpectZTException([] { Marshal::StructureToBytes(Record{}, nullptr); }, "Result is invalid.");
  ExpectZTException([&] { Marshal::StructureToBytes(Record{}, 4, &four, -1); }, "Start index is invalid.");
  ExpectZTException([&] { Marshal::StructureToBytes(Record{}, &four); }, "Result length is not enough.");
  ExpectZTException([&] { Marshal::BytesToStructure<Record>(-1, &four); }, "Structure size is invalid.");
  ExpectZTException([] { Marshal::BytesToStructure<Record>(nullptr); }, "Buffer is invalid.");
  // Four bytes are also too few for a Record, so this message shows that the index is checked
  // ahead of the length.
  ExpectZTException([&] { Marshal::BytesToStructure<Record>(&four, -1); }, "Start index is invalid.");
  ExpectZTException([&] { Marshal::BytesToStructure<Record>(&four); }, "Buffer length is not enough.");
}

}  // namespace
}  // namespace zt::debuglib::Utility
