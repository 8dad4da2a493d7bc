#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "util/clocks.hpp"
#include "util/util.hpp"

namespace zt::util {
namespace {

// Pins Util's clock to fixed ticks for one test.
class PinnedClock : public ::testing::Test {
 protected:
  void Pin(std::int64_t ticksSinceEpoch) {
    Util::SetUtcTicksSource([t = kUnixEpochTicks + ticksSinceEpoch] { return t; });
  }
  void TearDown() override { Util::SetUtcTicksSource({}); }
};

TEST_F(PinnedClock, ThreeClocksAtChosenInstants) {
  struct Case {
    const char* label;
    std::int64_t ticks;  // since 1970
    std::int64_t time, nowMs, timestamp;
  };
  // Half seconds go to the even neighbour: 1234.5 gives 1234 and 1235.5 gives 1236, while both
  // millisecond columns stay exact.
  const Case cases[] = {
      {"epoch", 0, 0, 0, 0},
      {"even second plus a half", 1234 * kTicksPerSecond + kTicksPerSecond / 2, 1234500, 1234500, 1234},
      {"odd second plus a half", 1235 * kTicksPerSecond + kTicksPerSecond / 2, 1235500, 1235500, 1236},
      {"just below a half", 1235 * kTicksPerSecond + kTicksPerSecond / 2 - 1, 1235499, 1235499, 1235},
      // The floating division rounds up just before a millisecond boundary; the integer one does not.
      {"before a boundary", 17000000009999999, 1700000001000, 1700000000999, 1700000001},
      {"ordinary", 17000000001234567, 1700000000123, 1700000000123, 1700000000},
  };
  for (const auto& c : cases) {
    Pin(c.ticks);
    EXPECT_EQ(Util::GetTime(), c.time) << c.label;
    EXPECT_EQ(Util::GetNowMS(), c.nowMs) << c.label;
    EXPECT_EQ(Util::GetTimestamp(), c.timestamp) << c.label;
  }
}

// Bounded by the system clock itself: std::time reads a coarser clock that may still show the
// previous second after the precise one has passed it.
TEST(Clocks, DeviceClockIsUnixTime) {
  Util::SetUtcTicksSource({});
  const auto unixMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const std::int64_t before = unixMs();
  const std::int64_t ms = Util::GetNowMS();
  const std::int64_t after = unixMs();
  EXPECT_GE(ms, before);
  EXPECT_LE(ms, after);
}

}  // namespace
}  // namespace zt::util
