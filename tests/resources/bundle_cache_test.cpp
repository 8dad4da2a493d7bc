// The bundle records: a record lives exactly as long as it holds a bundle, a reference record or
// dependencies, and the views' sizes follow every change.
#include "resources/bundle_cache.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/builder.hpp"

namespace zt::resources {
namespace {

// Makes a bundle in memory with no assets in it: the writer's bytes go straight to AssetBundle, so
// no file is needed.
std::shared_ptr<platform::AssetBundle> Bundle(const std::string& name) {
  platform::BundleWriter writer(name);
  return std::make_shared<platform::AssetBundle>(name, writer.Bytes());
}

TEST(BundleCacheTest, RecordsGoWhenTheyHoldNothingAndTheViewsFollow) {
  BundleCache cache;
  cache.PutBundle("a", Bundle("a"));
  // Ref creates the record when there is none and returns a reference into it. The count of 2 is a
  // mark: a later Ref("a") that built a new record would lose it.
  cache.Ref("a").RefCount = 2;
  cache.Holds("a").push_back("b");
  cache.Ref("b");
  // c gets neither a bundle nor a reference record, so this one dependency is all that keeps its
  // record.
  cache.Holds("c").push_back("b");
  EXPECT_EQ(cache.Loaded().size(), 1u);
  // Three names have records, but only a and b have reference records, and only those are counted
  // here.
  EXPECT_EQ(cache.Refs().size(), 2u);
  EXPECT_EQ(cache.Ref("a").RelPath, "a");
  EXPECT_EQ(cache.Ref("a").RefCount, 2u) << "Ref does not replace a record's reference record";

  struct Step {
    const char* what;
    void (*act)(BundleCache&);
    std::vector<std::string> present;  // the names that still have a record afterwards
    std::size_t loaded, refs;
  };
  // The steps share one cache, so each starts from what the one before left and their order
  // matters. Forgetting b removes c, which held nothing else, while a stays for its reference
  // record; dropping that record then removes a as well.
  const Step steps[] = {
      {"the bundle of a goes", [](BundleCache& c) { c.DropBundle("a"); }, {"a", "b", "c"}, 0, 2},
      {"holders forget b", [](BundleCache& c) { c.ForgetHoldsOn("b"); }, {"a", "b"}, 0, 2},
      {"the reference record of a goes", [](BundleCache& c) { c.DropRef("a"); }, {"b"}, 0, 1},
      {"dropping what is not there",
       [](BundleCache& c) { c.DropBundle("b"), c.DropRef("x"), c.TakeHolds("y"); },
       {"b"},
       0,
       1},
      {"b gets a bundle", [](BundleCache& c) { c.PutBundle("b", Bundle("b")); }, {"b"}, 1, 1},
      {"a null bundle is a drop", [](BundleCache& c) { c.PutBundle("b", nullptr); }, {"b"}, 0, 1},
      {"everything goes", [](BundleCache& c) { c.Clear(); }, {}, 0, 0},
  };
  for (const auto& step : steps) {
    step.act(cache);
    // x and y never get a record, which shows that dropping or taking an unknown name does not
    // create one.
    for (const char* name : {"a", "b", "c", "x", "y"}) {
      const bool expected = std::find(step.present.begin(), step.present.end(), name) != step.present.end();
      EXPECT_EQ(cache.Find(name) != nullptr, expected) << step.what << ": " << name;
    }
    EXPECT_EQ(cache.Loaded().size(), step.loaded) << step.what;
    EXPECT_EQ(cache.Refs().size(), step.refs) << step.what;
    // The copy is made from the entries themselves, so comparing its size as well ties the view's
    // count to what it really contains.
    EXPECT_EQ(cache.Refs().Copy().size(), step.refs) << step.what;
  }
}

TEST(BundleCacheTest, TakenHoldsLeaveTheHolder) {
  BundleCache cache;
  cache.Holds("a") = {"b", "c"};
  // Taking hands the list over and empties the holder. As a had nothing else, its record goes too,
  // and a second take gives an empty list instead of failing.
  EXPECT_EQ(cache.TakeHolds("a"), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(cache.Find("a"), nullptr);
  EXPECT_TRUE(cache.TakeHolds("a").empty());
}

TEST(BundleCacheTest, HandedOutEntriesOutliveInsertsAndErasuresCountEveryRecordThatGoes) {
  BundleCache cache;
  // Keeps a plain reference into the cache across the 500 inserts below. Callers may hold an entry
  // like this until its own record is erased.
  BundleCache::Entry& a = cache.PutLoadedBundle("a", Bundle("a"));
  for (int i = 0; i < 500; ++i) cache.Ref("n" + std::to_string(i));  // rehashes the table
  EXPECT_EQ(cache.FindEntry("a"), &a) << "an entry stays where it was while others come";
  EXPECT_EQ(cache.Ref(a).RelPath, "a");
  // Looking up by entry and by name must lead to the same reference record, not to two equal ones.
  EXPECT_EQ(&cache.Ref(a), &cache.Ref("a"));
  EXPECT_EQ(cache.Erasures(), 0u);

  // Erasures is a running total that Clear does not reset, so each step is judged by the
  // difference it makes.
  struct Step {
    const char* what;
    void (*act)(BundleCache&);
    std::size_t gone;  // records that went in this step
  };
  // By the time Clear runs, a, h, h1 and h2 have already gone, which leaves the 500 records n0 to
  // n499 to be counted. Forgetting x counts 2 because h1 and h2 each held x alone.
  const Step steps[] = {
      {"a keeps its record for its reference record", [](BundleCache& c) { c.DropBundle("a"); }, 0},
      {"a goes with its reference record", [](BundleCache& c) { c.DropRef("a"); }, 1},
      {"dropping what is not there", [](BundleCache& c) { c.DropRef("a"), c.TakeHolds("a"); }, 0},
      {"a holder that holds nothing else", [](BundleCache& c) { c.Holds("h") = {"x"}, c.TakeHolds("h"); }, 1},
      {"holders forget x",
       [](BundleCache& c) { c.Holds("h1") = {"x"}, c.Holds("h2") = {"x"}, c.ForgetHoldsOn("x"); }, 2},
      {"everything goes", [](BundleCache& c) { c.Clear(); }, 500},
      {"an empty table clears nothing", [](BundleCache& c) { c.Clear(); }, 0},
  };
  for (const auto& step : steps) {
    const std::size_t before = cache.Erasures();
    step.act(cache);
    EXPECT_EQ(cache.Erasures() - before, step.gone) << step.what;
  }
}

}  // namespace
}  // namespace zt::resources
