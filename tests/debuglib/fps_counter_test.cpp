/*
 * Feeds a frame counter hand-picked frame times and checks the rate and the time left after them.
 */
#include "debuglib/fps_counter.hpp"

#include <gtest/gtest.h>

namespace zt::debuglib {
namespace {

TEST(FpsCounterTest, TheRateIsTakenPerIntervalAndTheOvershootCarriesOver) {
  FpsCounter counter(0.5f);
  counter.Update(0.1f, 0.1f);  // time left starts at 0: the first frame already rates
  EXPECT_FLOAT_EQ(counter.CurrentFps(), 10.0f);
  counter.Update(1.0f, 0.25f);
  EXPECT_FLOAT_EQ(counter.CurrentFps(), 10.0f);
  // Two frames over 0.25 + 0.25 = 0.5 s give 4; the first argument, 1.0, plays no part. Time left
  // runs 0.4, 0.15, -0.1, and adding 0.5 makes 0.4.
  counter.Update(1.0f, 0.25f);
  EXPECT_FLOAT_EQ(counter.CurrentFps(), 4.0f);
  EXPECT_NEAR(counter.TimeLeft(), 0.4f, 1e-6f);
}

TEST(FpsCounterTest, IntervalsOfZeroOrLessAreIgnored) {
  FpsCounter zero(0.0f);
  EXPECT_EQ(zero.UpdateInterval(), 0.0f);
  zero.Update(0, 0.5f);
  EXPECT_FLOAT_EQ(zero.CurrentFps(), 2.0f);
  zero.Update(0, 0.25f);
  EXPECT_FLOAT_EQ(zero.CurrentFps(), 4.0f);

  FpsCounter counter(0.5f);
  counter.Update(0, 0.1f);
  counter.UpdateInterval(-1.0f);
  EXPECT_EQ(counter.UpdateInterval(), 0.5f);
  EXPECT_FLOAT_EQ(counter.CurrentFps(), 10.0f);
  // An accepted interval restarts the counter, while the refused one left its rate standing.
  counter.UpdateInterval(1.0f);
  EXPECT_EQ(counter.CurrentFps(), 0.0f);
  EXPECT_EQ(counter.TimeLeft(), 0.0f);
}

}  // namespace
}  // namespace zt::debuglib
