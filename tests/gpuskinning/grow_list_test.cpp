// The growable list: growth steps, ranges, removal with its reset slot, and an indexer over the
// whole buffer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gpuskinning/gpu_skin_grow_list.hpp"

namespace zt::gpuskinning {
namespace {

TEST(GrowList, GrowsInStepsOfItsIncrement) {
  // The buffer grows by one whole increment whenever it is full: with 3, seven adds go 3, 6, 9.
  // Increments of 0 and -5 are raised to 1, so two adds give 2 slots and three give 3. With no
  // adds there is no buffer at all.
  const struct {
    int increment;
    int adds;
    int buffer;
  } cases[] = {{100, 1, 100}, {100, 100, 100}, {100, 101, 200}, {100, 0, 0},
               {0, 2, 2},     {-5, 3, 3},      {3, 7, 9}};
  for (const auto& c : cases) {
    GpuSkinGrowList<int> list(c.increment);
    EXPECT_GE(list.BufferIncrement(), 1);
    for (int i = 0; i < c.adds; ++i) list.Add(i + 1);
    EXPECT_EQ(list.BufferLength(), c.buffer) << c.increment << " x" << c.adds;
    EXPECT_EQ(list.Size(), c.adds);
    if (c.adds > 0) {
      EXPECT_EQ(list.Peek(), c.adds);
    }
    for (int i = 0; i < c.adds; ++i) ASSERT_EQ(list[i], i + 1);  // old elements survive each growth
  }
}

TEST(GrowList, AddRangeTakesTheLargerOfNeedAndStep) {
  // Growth is the larger of the shortfall and the increment of 100. 98 + 3 needs 101, one more
  // than the buffer has, so a full step gives 200. 50 + 300 is 250 short, more than a step, so the
  // buffer becomes exactly 350. 98 + 2 just fits.
  const struct {
    int before;
    int items;
    int buffer;
  } cases[] = {{0, 3, 100}, {0, 150, 150}, {0, 0, 0}, {98, 2, 100}, {98, 3, 200}, {50, 300, 350}};
  for (const auto& c : cases) {
    GpuSkinGrowList<int> list(100);
    // -1 cannot occur among the added items, so an overwritten old element would be noticed.
    for (int i = 0; i < c.before; ++i) list.Add(-1);
    std::vector<int> items(static_cast<std::size_t>(c.items));
    for (int i = 0; i < c.items; ++i) items[static_cast<std::size_t>(i)] = i;
    list.AddRange(items);
    EXPECT_EQ(list.BufferLength(), c.buffer) << c.before << " + " << c.items;
    EXPECT_EQ(list.Size(), c.before + c.items);
    if (c.items > 0) {
      EXPECT_EQ(list[c.before], 0);
      EXPECT_EQ(list[c.before + c.items - 1], c.items - 1);
    }
    if (c.before > 0) {
      EXPECT_EQ(list[c.before - 1], -1);
    }
  }
}

TEST(GrowList, RemoveAtShiftsDownAndResetsTheFreedSlot) {
  GpuSkinGrowList<std::string> list(4);
  for (const char* s : {"a", "b", "c"}) list.Add(s);
  // Indices outside the elements are ignored without an exception. 3 lies inside the four-slot
  // buffer but past the last element, so the limit is the size and not the buffer.
  list.RemoveAt(5);
  list.RemoveAt(-1);
  list.RemoveAt(3);
  EXPECT_EQ(list.Size(), 3);
  list.RemoveAt(0);
  EXPECT_EQ(list.Size(), 2);
  EXPECT_EQ(list[0], "b");
  EXPECT_EQ(list[1], "c");
  // Slot 2 is now beyond the size, yet the indexer still reaches it and shows that no stale "c" is
  // held there.
  EXPECT_EQ(list[2], "");

  GpuSkinGrowList<std::string> none(4);
  none.RemoveAt(0);  // no buffer: nothing
  EXPECT_FALSE(none.HasBuffer());
}

TEST(GrowList, PopAndPeekGiveTheDefaultWhenEmpty) {
  GpuSkinGrowList<int> list(2);
  // The list has no buffer yet, and both calls must cope with that.
  EXPECT_EQ(list.Pop(), 0);
  EXPECT_EQ(list.Peek(), 0);
  list.Add(7);
  list.Add(8);
  EXPECT_EQ(list.Pop(), 8);
  EXPECT_EQ(list.Size(), 1);
  EXPECT_EQ(list[1], 0);  // the popped slot is reset
  EXPECT_EQ(list.Peek(), 7);
  EXPECT_EQ(list.Pop(), 7);
  EXPECT_EQ(list.Pop(), 0);
}

TEST(GrowList, ClearKeepsTheBufferReleaseDropsIt) {
  GpuSkinGrowList<int> list(10);
  list.Add(4);
  list.Add(5);
  list.Clear();
  EXPECT_EQ(list.Size(), 0);
  // Unlike RemoveAt and Pop, Clear leaves the old values in their slots and only sets the size to
  // 0.
  EXPECT_EQ(list[1], 5);  // the indexer reaches the whole buffer
  EXPECT_EQ(list[9], 0);
  // Adding starts again at slot 0 and overwrites the old 4.
  list.Add(6);
  EXPECT_EQ(list[0], 6);
  list.Release();
  EXPECT_FALSE(list.HasBuffer());
  EXPECT_EQ(list.Size(), 0);
}

TEST(GrowList, TheIndexerThrowsWithoutABufferOrPastIt) {
  GpuSkinGrowList<int> list(3);
  // Even index 0 is out of range until the first Add creates the buffer.
  EXPECT_THROW(list[0], std::out_of_range);
  list.Add(1);
  // The size is 1 but the buffer has 3 slots, so slot 2 can be written and 3 is the first index
  // refused.
  EXPECT_NO_THROW(list[2] = 9);
  EXPECT_THROW(list[3], std::out_of_range);
  EXPECT_THROW(list[-1], std::out_of_range);
}

}  // namespace
}  // namespace zt::gpuskinning
