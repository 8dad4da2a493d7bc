/*
 * Checks the pool on its own with plain integers as items, so what was made, kept or destroyed can
 * be read off directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "audio/audio_pool.hpp"

namespace zt::audio {
namespace {

TEST(AudioPool, KeepsOneMoreThanItsMaximumAndDestroysTheRest) {
  int made = 0;
  std::vector<int> destroyed;
  AudioPool<int> pool([&] { return ++made; }, [&](int item) { destroyed.push_back(item); }, 5);
  // Puts in 10 to 70 with a maximum of 5: the first six are kept and only 70 goes to the
  // destroyer.
  for (int item = 1; item <= 7; ++item) pool.PutObject(item * 10);
  EXPECT_EQ(pool.IdleCount(), 6u);
  EXPECT_EQ(destroyed, std::vector<int>{70});
  // Oldest first; the generator only once the pool is empty.
  for (int expected : {10, 20, 30, 40, 50, 60}) EXPECT_EQ(pool.GetObject(), expected);
  EXPECT_EQ(made, 0);
  // The first call of the generator, which returns 1; the earlier takes left made at 0.
  EXPECT_EQ(pool.GetObject(), 1);
}

TEST(AudioPool, ANullGeneratorOrDestroyerIsAnArgumentErrorNamingIt) {
  // The row with both null expects the generator's name, so that argument has to be checked first.
  const struct {
    std::function<int()> generator;
    std::function<void(int)> destroyer;
    const char* named;
  } cases[] = {
      {nullptr, [](int) {}, "objectGenerator"},
      {nullptr, nullptr, "objectGenerator"},
      {[] { return 0; }, nullptr, "objectDestroy"},
  };
  for (const auto& c : cases) {
    try {
      AudioPool<int> pool(c.generator, c.destroyer, 5);
      ADD_FAILURE() << "accepted a null " << c.named;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace zt::audio
