/*
 * Checks the generic collection helpers: taking items from either end, joining to text, adding and
 * merging, filtering, shuffling and slicing. The tests run them over several container types, and
 * most compare results with small literal lists, so element order matters as much as content. The
 * tests share no state and need no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "util/errors.hpp"
#include "util/k_frame_tool_extensions.hpp"

namespace zt::util {
namespace {

using Ints = std::vector<int>;

// A count beyond the size yields the whole list, and zero or a negative count yields nothing.
// KLast keeps the original order, so two of five gives {4, 5} and not {5, 4}.
TEST(KFrameToolExtensions, FirstAndLast) {
  const Ints five{1, 2, 3, 4, 5};
  struct Case {
    int num;
    Ints first, last;
  };
  const Case cases[] = {
      {0, {}, {}}, {2, {1, 2}, {4, 5}}, {5, five, five}, {7, five, five}, {-1, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KFirst(five, c.num), c.first) << c.num;
    EXPECT_EQ(KLast(five, c.num), c.last) << c.num;
  }
  EXPECT_EQ(KFirstOrDefault(five), 1);
  EXPECT_EQ(KLastOrDefault(five), 5);
  // An empty source gives the element type's default value, 0 for int and an empty string for
  // text, instead of raising.
  EXPECT_EQ(KFirstOrDefault(Ints{}), 0);
  EXPECT_EQ(KLastOrDefault(std::vector<std::string>{}), "");
  EXPECT_EQ(KToList(std::list<int>{3, 1}), (Ints{3, 1}));
  // A std::set iterates in ascending order, hence {1, 3}, whereas the list above keeps its
  // insertion order.
  EXPECT_EQ(KToArray(std::set<int>{3, 1}), (Ints{1, 3}));
}

TEST(KFrameToolExtensions, Join) {
  using Texts = std::vector<std::string>;
  // Leading empty items leave no separator, but later ones do: {"", "", "a", "", "b"} stays empty,
  // becomes "a", then "a," and finally "a,,b".
  const std::pair<Texts, std::string> cases[] = {
      {{}, ""}, {{"a"}, "a"}, {{"a", "b", "c"}, "a,b,c"}, {{"", "a"}, "a"}, {{"", "", "a", "", "b"}, "a,,b"},
  };
  for (const auto& [items, joined] : cases) EXPECT_EQ(KJoin(items, ","), joined);
  EXPECT_EQ(KJoin(Ints{1, -2, 3}, " | "), "1 | -2 | 3");
  EXPECT_EQ(KJoin(std::vector<double>{0.5, 2.0}, ";"), "0.5;2");
  EXPECT_EQ(KJoin(static_cast<const Texts*>(nullptr), ","), "");
}

TEST(KFrameToolExtensions, AddRangeContainsUnion) {
  std::unordered_set<int> set{1};
  EXPECT_FALSE(AddRange(set, Ints{1, 2}));  // 1 was already there, 2 is still added
  EXPECT_EQ(set, (std::unordered_set<int>{1, 2}));
  // True only when each item was new to the set; one duplicate makes it false without stopping the
  // remaining additions.
  EXPECT_TRUE(AddRange(set, Ints{3, 4}));
  EXPECT_TRUE(KContains(Ints{4, 5}, 5));
  EXPECT_FALSE(KContains(Ints{4, 5}, 6));
  EXPECT_EQ(KUnion(Ints{1, 2, 2}, Ints{2, 3}), (Ints{1, 2, 3}));
  // With a custom equality the first item of each group is kept: 1 stands for 3 and 5, and 2
  // stands for 4.
  auto sameParity = [](int a, int b) { return a % 2 == b % 2; };
  EXPECT_EQ(KUnion(Ints{1, 3}, Ints{2, 4, 5}, sameParity), (Ints{1, 2}));
}

TEST(KFrameToolExtensions, Filter) {
  EXPECT_EQ(KFilter(Ints{1, 2, 3, 4}, [](int v) { return v % 2 == 0; }), (Ints{2, 4}));
  const std::map<std::string, int> scores{{"a", 1}, {"b", 5}, {"c", 9}};
  // For a map the predicate receives key and value separately, and the result is again a map.
  auto high = KFilter(scores, [](const std::string& key, int value) { return value > 2 && key != "c"; });
  EXPECT_EQ(high, (std::map<std::string, int>{{"b", 5}}));
  EXPECT_TRUE(KFilter(static_cast<const Ints*>(nullptr), [](int) { return true; }).empty());
}

TEST(KFrameToolExtensions, ShuffleKeepsTheElementsAndCanLeaveAnyInPlace) {
  Ints sorted(8);
  std::iota(sorted.begin(), sorted.end(), 0);
  // A proper Fisher-Yates pass sometimes leaves the last element where it was (a slip to
  // [0, i) never would).
  bool lastStayed = false;
  // With eight elements the last one stays put in about one round in eight, so missing it 400
  // times in a row has a chance of roughly (7/8)^400, far below 1e-20. The loop stops at the first
  // hit.
  for (int round = 0; round < 400 && !lastStayed; ++round) {
    Ints list = sorted;
    Shuffle(list);
    Ints check = list;
    std::sort(check.begin(), check.end());
    // Sorting a copy and comparing it shows that no element was lost or duplicated, whatever the
    // shuffled order.
    ASSERT_EQ(check, sorted);
    lastStayed = list.back() == 7;
  }
  EXPECT_TRUE(lastStayed);
  Ints empty;
  Shuffle(empty);
  Ints one{9};
  Shuffle(one);
  EXPECT_EQ(one, Ints{9});
}

TEST(KFrameToolExtensions, SubArrayIsRangeChecked) {
  const Ints data{10, 11, 12, 13};
  EXPECT_EQ(SubArray(data, 1, 2), (Ints{11, 12}));
  // An index equal to the size is legal as long as the length is zero; index 5 with length zero,
  // below, is not.
  EXPECT_EQ(SubArray(data, 4, 0), Ints{});
  EXPECT_EQ(SubArray(data, 0, 4), data);
  // Covers a negative index, a length too long from the start, a range that ends past the data (3
  // + 2 > 4), a start past the end and a negative length.
  const std::pair<long long, long long> bad[] = {{-1, 1}, {0, 5}, {3, 2}, {5, 0}, {1, -1}};
  for (const auto& [index, length] : bad) {
    EXPECT_THROW(SubArray(data, index, length), RangeError) << index << "," << length;
  }
}

}  // namespace
}  // namespace zt::util
