/*
 * Checks that seeded draws repeat and that ranges respect their ends. The generator's state is
 * static, so each test seeds it before drawing, and integer and float draws are mixed on one seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/random.hpp"

namespace zt::platform {
namespace {

TEST(EngineRandom, OneSeedGivesOneSequenceOfBothKinds) {
  auto draws = [] {
    Random::InitState(42);
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
      values.push_back(static_cast<float>(Random::Range(0, 1000)));
      values.push_back(Random::Range(0.0f, 1.0f));
    }
    return values;
  };
  const auto first = draws();
  EXPECT_EQ(draws(), first);
  Random::InitState(43);
  EXPECT_NE(Random::Range(0, 1000000), (Random::InitState(42), Random::Range(0, 1000000)));
}

TEST(EngineRandom, RangesKeepTheirEnds) {
  Random::InitState(7);
  std::set<int> ints, reversed;
  for (int i = 0; i < 400; ++i) {
    ints.insert(Random::Range(3, 6));
    reversed.insert(Random::Range(6, 3));
    const float f = Random::Range(2.0f, 0.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_EQ(ints, (std::set<int>{3, 4, 5}));
  // Range(3, 6) leaves out 6, and Range(6, 3) leaves out 3: the second argument is the excluded
  // one in either direction.
  EXPECT_EQ(reversed, (std::set<int>{4, 5, 6}));  // the excluded end mirrors
  EXPECT_EQ(Random::Range(-2147483647 - 1, -2147483647 - 1), -2147483648);
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
  // This span is 4294967295, more than an int can hold, so the width must be computed in a wider
  // or unsigned type.
  const int extreme = Random::Range(-2147483647 - 1, 2147483647);
  EXPECT_LT(extreme, 2147483647);
}

}  // namespace
}  // namespace zt::platform
