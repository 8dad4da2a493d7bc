#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logging/log.hpp"
#include "platform/core/log_console.hpp"
#include "util/object_pool.hpp"
#include "util/x_memory_parser.hpp"

namespace zt::util {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kReleasedTwice =
    "Internal error. Trying to destroy object that is already released to pool.";

class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPoolTest() { platform::Console().ClearEntries(); }
  static std::vector<std::string> Errors() { return platform::Console().Messages(platform::LogType::Error); }
};

TEST_F(ObjectPoolTest, CountsFollowTheStackAndTheOwnersTotal) {
  ObjectPool<std::shared_ptr<int>> pool;
  EXPECT_EQ(pool.countInactive(), 0);
  EXPECT_EQ(pool.countActive(), 0);
  pool.Release(std::make_shared<int>(1));
  EXPECT_EQ(pool.countInactive(), 1);
  EXPECT_EQ(pool.countActive(), -1);  // the owner never said how many exist
  pool.countAll = 3;
  EXPECT_EQ(pool.countActive(), 2);
  pool.Get();
  EXPECT_EQ(pool.countInactive(), 0);
  EXPECT_EQ(pool.countAll, 3);
}

TEST_F(ObjectPoolTest, GetHandsOutTheLastReleasedThroughTheCallbacks) {
  std::vector<std::string> seen;
  ObjectPool<std::shared_ptr<int>> pool([&](auto& e) { seen.push_back("get " + std::to_string(*e)); },
                                        [&](auto& e) { seen.push_back("release " + std::to_string(*e)); });
  auto a = std::make_shared<int>(1);
  auto b = std::make_shared<int>(2);
  pool.Release(a);
  pool.Release(b);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_THAT(seen, ElementsAre("release 1", "release 2", "get 2", "get 1"));
  EXPECT_THROW(pool.Get(), std::logic_error);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ObjectPoolTest, OnlyAReleaseOfTheTopObjectIsCaught) {
  ObjectPool<std::shared_ptr<int>> pool;
  auto a = std::make_shared<int>(1);
  auto b = std::make_shared<int>(2);
  pool.Release(a);
  pool.Release(b);
  EXPECT_THAT(Errors(), IsEmpty());
  pool.Release(a);  // deeper in the stack: not noticed
  EXPECT_THAT(Errors(), IsEmpty());
  pool.Release(a);  // on top: logged, and held twice
  EXPECT_THAT(Errors(), ElementsAre(kReleasedTwice));
  EXPECT_EQ(pool.countInactive(), 4);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), a);
}

struct Record {
  std::uint16_t id;
  std::uint8_t kind;
  std::uint8_t flags;
};

TEST(XMemoryParserTest, ReadsTheRecordsInRangeAndAssertsOutside) {
  const Bytes bytes = {1, 0, 10, 0x80, 2, 0, 20, 0x40, 3, 1, 30, 0};
  XMemoryParser<Record> fromBytes(bytes, 3);
  XMemoryParser<Record> fromAddress(bytes.data(), 3);
  for (const XMemoryParser<Record>* parser : {&fromBytes, &fromAddress}) {
    std::vector<std::uint16_t> ids;
    for (std::int32_t i = 0; i < parser->MaxCount; ++i) ids.push_back((*parser)[i].id);
    EXPECT_THAT(ids, ElementsAre(1, 2, 0x0103));
    EXPECT_EQ((*parser)[1].kind, 20);
    EXPECT_EQ((*parser)[0].flags, 0x80);
    for (std::int32_t outside : {3, -1}) EXPECT_THROW((*parser)[outside], logging::AssertionError) << outside;
  }
}

TEST(XMemoryParserTest, BytesThatCannotHoldTheRecordsAreRefused) {
  struct Case {
    std::size_t size;
    std::int32_t maxCount;
    bool fits;
  };
  const Case cases[] = {{12, 3, true}, {12, 4, false}, {11, 3, false}, {0, 0, true}, {12, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, " + std::to_string(c.maxCount));
    if (c.fits) {
      EXPECT_NO_THROW(XMemoryParser<Record>(Bytes(c.size), c.maxCount));
    } else {
      EXPECT_THROW(XMemoryParser<Record>(Bytes(c.size), c.maxCount), std::length_error);
    }
  }
}

}  // namespace
}  // namespace zt::util
