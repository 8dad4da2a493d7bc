/*
 * Checks the random helpers, which draw from the engine's shared generator. Seeding makes the
 * draws repeatable, and seeding twice with one value lets a test take the expected draw itself and
 * then compare the helper with it. Other cases are sampled repeatedly against bounds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/random.hpp"
#include "platform/text/rounding.hpp"
#include "util/k_tool.hpp"

namespace zt::util {
namespace {

using platform::Random;

TEST(KToolRandom, WaveTextsGiveTheirNumberOrADrawBetweenTheFirstTwoParts) {
  struct Case {
    std::optional<std::string> text;
    float low, high;
  };
  // A dash separates and is no sign, so "-3" has an empty first part read as 0 and draws from 0 to
  // 3. Bounds may come in either order, as "4-2" shows.
  const Case cases[] = {
      {std::nullopt, 0, 0}, {"", 0, 0},   {"5", 5, 5},     {" 2.5 ", 2.5f, 2.5f}, {"2~4", 2, 4},
      {"4-2", 2, 4},        {"-3", 0, 3}, {"1~2~9", 1, 2}, {"~", 0, 0},
  };
  Random::InitState(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(none)"));
    for (int i = 0; i < 50; ++i) {
      const float value = KTool::GetWaveRandomNumber(c.text);
      ASSERT_GE(value, c.low);
      ASSERT_LE(value, c.high);
    }
  }
  EXPECT_THROW(KTool::GetWaveRandomNumber("a~2"), std::exception);
}

TEST(KToolRandom, WholeWaveNumbersRoundHalfToEvenAndStayIn32Bits) {
  struct Case {
    std::string text;
    std::int32_t expected;
  };
  // "-0.5" is a draw between 0 and 0.5, which rounds to 0 even at its upper end.
  const Case cases[] = {{"2.5", 2}, {"3.5", 4}, {"-0.5", 0}, {"1e10", -2147483648}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(KTool::GetWaveRandomNumberInt(c.text), c.expected) << c.text;

  Random::InitState(9);
  const float draw = Random::Range(10.0f, 20.0f);
  // The same seed again makes the helper repeat the draw just taken.
  Random::InitState(9);
  EXPECT_EQ(KTool::GetWaveRandomNumberInt("10~20"), static_cast<std::int32_t>(platform::RoundHalfEven(draw)));
}

TEST(KToolRandom, ProbabilitiesDrawFromTheEngine) {
  Random::InitState(3);
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(KTool::Probability(100.0f));
    ASSERT_FALSE(KTool::Probability(-0.5f));
    ASSERT_TRUE(KTool::Probability(std::uint8_t{100}));
    ASSERT_FALSE(KTool::Probability(std::uint8_t{0}));
  }
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    Random::InitState(static_cast<std::int32_t>(seed));
    const bool expectedFloat = Random::Range(0.0f, 100.0f) <= 30.0f;
    // Whole draws start at 1, so a chance of 0 cannot hit.
    const bool expectedByte = Random::Range(1, 101) <= 30;
    Random::InitState(static_cast<std::int32_t>(seed));
    // The two helpers must run in the order of the expected draws above, each taking one number
    // from the generator.
    EXPECT_EQ(KTool::Probability(30.0f), expectedFloat);
    EXPECT_EQ(KTool::Probability(std::uint8_t{30}), expectedByte);
  }
}

TEST(KToolRandom, RandomItemsComeFromTheWholeList) {
  const std::vector<std::string> list{"a", "b", "c"};
  Random::InitState(5);
  std::set<std::string> seen;
  // A hundred draws from three items make a gap very unlikely, and the fixed seed gives every run
  // the same outcome.
  for (int i = 0; i < 100; ++i) seen.insert(KTool::GetRandomItemFromList(list));
  EXPECT_EQ(seen, (std::set<std::string>(list.begin(), list.end())));
  EXPECT_THROW(KTool::GetRandomItemFromList(std::vector<int>{}), std::out_of_range);
}

}  // namespace
}  // namespace zt::util
