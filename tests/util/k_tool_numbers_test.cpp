/*
 * Pins the arithmetic and number-text helpers, and ReplaceAll, with tables of inputs and results.
 * Many cases sit on a border: the value where a unit changes, a result past 32 bits, zero or a
 * negative input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "util/k_tool.hpp"
#include "util/text_replace.hpp"

namespace zt::util {
namespace {

TEST(KToolNumbers, PowersOfTwo) {
  struct Case {
    std::int32_t num;
    bool isPower;
    std::int32_t nearest;
  };
  // The nearest power is rounded up, so 5 and 6 both give 8. Zero is no power of two, and its
  // logarithm of minus infinity leads back to 0.
  const Case cases[] = {
      {1, true, 1},
      {2, true, 2},
      {5, false, 8},
      {1024, true, 1024},
      {1025, false, 2048},
      {2097153, false, 2097152},  // single precision rounds the logarithm down to 21
      {1073741824, true, 1073741824},
      {0, false, 0},
      {-4, false, -2147483648},  // no logarithm
      {6, false, 8},
      {2147483647, false, -2147483648},  // 2^31 is past 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    EXPECT_EQ(KTool::CheckPow2(c.num), c.isPower);
    EXPECT_EQ(KTool::GetNearestPower2(c.num), c.nearest);
  }
}

TEST(KToolNumbers, StepsDivisorsWordsAndAngles) {
  EXPECT_EQ(KTool::GetGCD(12, 18), 6);
  EXPECT_EQ(KTool::GetGCD(7, 0), 7);
  EXPECT_EQ(KTool::GetGCD(-3, 9), 9);  // the smaller is negative: the larger as it is
  // Moves one whole step from the first value towards the second and stays put when they are
  // equal.
  EXPECT_EQ(KTool::IntLerp(1, 5), 2);
  EXPECT_EQ(KTool::IntLerp(5, 1), 4);
  EXPECT_EQ(KTool::IntLerp(3, 3), 3);
  // The first argument becomes the upper half, here and in MakeLong.
  EXPECT_EQ(KTool::MakeDword(0x1234, 0xABCD), 0x1234ABCDu);
  EXPECT_EQ(KTool::LoWord(0x1234ABCDu), 0xABCD);
  EXPECT_EQ(KTool::HiWord(0x1234ABCDu), 0x1234);
  EXPECT_EQ(KTool::MakeLong(0x89ABCDEFu, 0x01234567u), 0x89ABCDEF01234567ull);
  EXPECT_EQ(KTool::HiInt(0x89ABCDEF01234567ull), 0x89ABCDEFu);
  EXPECT_EQ(KTool::LowInt(0x89ABCDEF01234567ull), 0x01234567u);
  EXPECT_FLOAT_EQ(KTool::GetNormalizedAngle(-90), 270);
  // Whole turns collapse to 0 and not to 360.
  EXPECT_FLOAT_EQ(KTool::GetNormalizedAngle(720), 0);
  EXPECT_FLOAT_EQ(KTool::GetNormalizedAngle(365.5f), 5.5f);
}

TEST(KToolNumbers, NumberAndTimeTexts) {
  struct Case {
    std::string got;
    std::string expected;
  };
  // A unit starts only above its threshold: 100000000 still reads as ten of the smaller unit, and
  // one more switches to 亿. The remainder is dropped, so 10001 reads 1万. Time texts leave out
  // units that are zero: 3725 is 3600 + 2 * 60 + 5, while 86400 shows the day alone.
  const Case cases[] = {
      {KTool::HumanizeNumber(100000000), "10千万"},
      {KTool::HumanizeNumber(100000001), "1亿"},
      {KTool::HumanizeNumber(10000000), "10百万"},
      {KTool::HumanizeNumber(10000), "10000"},
      {KTool::HumanizeNumber(10001), "1万"},
      {KTool::NumberFormatTo3(1234567, ","), "1,234,567"},
      {KTool::NumberFormatTo3(0, ","), ""},
      {KTool::HumanizeTimeString(3725), "1小时2分钟5秒"},
      {KTool::HumanizeTimeString(90061), "1天1小时1分钟1秒"},
      {KTool::HumanizeTimeString(86400), "1天"},
      {KTool::HumanizeTimeString(0), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(KToolNumbers, AssetUrlsAndReplacements) {
  // Double slashes are halved in a single pass: of the three, the first two become one and the
  // third stays, which leaves two.
  EXPECT_EQ(KTool::FormatToAssetUrl("a\\b///c"), "a/b//c");
  EXPECT_EQ(KTool::FormatToAssetUrl(" a\\\\b "), "a/b");
  EXPECT_EQ(KTool::FormatToAssetUrl("a/b"), "a/b");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "a"), "aa");  // no overlaps, left to right
  EXPECT_EQ(ReplaceAll("a.html/p.html", ".html", ".js"), "a.js/p.js");
  EXPECT_EQ(ReplaceAll("x", "x", "xx"), "xx");  // the replacement is not searched again
}

}  // namespace
}  // namespace zt::util
