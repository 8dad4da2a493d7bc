#include <gtest/gtest.h>

#include <cstdint>

#include "util/clocks.hpp"
#include "util/k_tool.hpp"
#include "util/util.hpp"

namespace zt::util {
namespace {

constexpr std::int64_t kMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

class KToolTimeTest : public ::testing::Test {
 protected:
  // Now: 1970-01-11 03:04:05.5 UTC.
  static constexpr std::int64_t kNow =
      kUnixEpochTicks + 10 * kDay + 3 * kHour + 4 * kMinute + 55 * kTicksPerSecond / 10;
  KToolTimeTest() {
    Util::SetUtcTicksSource([] { return kNow; });
  }
  ~KToolTimeTest() override { Util::SetUtcTicksSource({}); }
};

TEST_F(KToolTimeTest, DeltasArePartsOfTheSpanNotTotals) {
  struct Case {
    std::int64_t ago;
    std::int32_t minutes, hours, days;
  };
  const Case cases[] = {
      {2 * kHour + 5 * kMinute, 5, 2, 0},
      {3 * kDay + 25 * kHour + 61 * kMinute, 1, 2, 4},
      {59 * kTicksPerSecond, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ago);
    EXPECT_EQ(KTool::GetDeltaMinutes(kNow - c.ago), c.minutes);
    EXPECT_EQ(KTool::GetDeltaHours(kNow - c.ago), c.hours);
    EXPECT_EQ(KTool::GetDeltaDay(kNow - c.ago), c.days);
  }
  EXPECT_EQ(KTool::GetUtcDay(), 10);
}

TEST_F(KToolTimeTest, EpochTimesKeepTheirFractionAndZonesAddHours) {
  EXPECT_DOUBLE_EQ(KTool::GetUtcSeconds(), 10 * 86400 + 3 * 3600 + 4 * 60 + 5.5);
  EXPECT_DOUBLE_EQ(KTool::GetUtcMilliseconds(), (10 * 86400 + 3 * 3600 + 4 * 60 + 5.5) * 1000);
  EXPECT_DOUBLE_EQ(KTool::GetUtcSeconds(kUnixEpochTicks - kTicksPerSecond / 4), -0.25);
  EXPECT_EQ(KTool::GetDateTimeByUtcSeconds(60, 8), kUnixEpochTicks + kMinute + 8 * kHour);
  EXPECT_EQ(KTool::GetDateTimeByUtcMilliseconds(1500, -1), kUnixEpochTicks + 1500 * 10000 - kHour);
}

}  // namespace
}  // namespace zt::util
