// The two timed release schedules on the release clock (Hooks().releaseClock, which the
// Lua-driven components advance).
#include <gtest/gtest.h>

#include "platform/assets/asset_types.hpp"
#include "resources/loading_fixture.hpp"

namespace zt::resources {
namespace {

using testing::Node;

class TimedReleaseTest : public testing::LoadingTest {
 protected:
  // Bundle a depends on b, while c stands alone.
  void SetUp() override { Start(testing::GraphContent({{"a", {"b"}}, {"b", {}}, {"c", {}}})); }
  std::string A() const { return Hashed(Node("a")); }
};

TEST_F(TimedReleaseTest, FullReleaseActsOnlyOnceStrictlyExpired) {
  // The delay is 20, so scheduling at 3 gives an expiry of 23.
  clock = 3;
  Load(Node("a"));
  Res().AddBundleReleaseMapByRelPath(A());
  EXPECT_EQ(Res().bundleReleaseMap.at(A()), 23);

  Res().RealeaseBundleHandle(23);  // equal is not expired
  EXPECT_TRUE(Loaded(Node("a")));
  Res().RealeaseBundleHandle(23.5);
  EXPECT_FALSE(Loaded(Node("a")));
  // Count gives -1, not 0, once the bundle has been fully released.
  EXPECT_EQ(Count(Node("a")), -1);
  EXPECT_TRUE(Res().bundleReleaseMap.empty());
  EXPECT_TRUE(Res().tempList.empty());
}

TEST_F(TimedReleaseTest, FullReleaseGivesBackTheDependencyCounts) {
  Load(Node("a"));
  // Retaining a also counts its dependency b, which is why b stands at 1 below.
  ResMgr::RetainBundle(A(), nullptr);
  EXPECT_EQ(Count(Node("b")), 1);
  Res().AddBundleReleaseMapByRelPath(A());
  // Past the delay of 20. b was not scheduled itself; it goes because a held its one count.
  Res().RealeaseBundleHandle(21);
  EXPECT_FALSE(ResMgr::GetLoadedBundlesDic().count(A()));
  EXPECT_FALSE(Loaded(Node("b")));
  EXPECT_EQ(Count(Node("b")), -1);
}

// A leftover entry in the file-only schedule would name a bundle that is already gone.
TEST_F(TimedReleaseTest, FullReleaseTakesTheBundleOffBothSchedules) {
  Load(Node("a"));
  Res().AddBundleReleaseMapByRelPath(A());
  Res().AddBundleSelfReleaseMapByRelPath(A());
  Res().RealeaseBundleHandle(100);
  EXPECT_TRUE(Res().bundleReleaseMap.empty());
  EXPECT_TRUE(Res().bundleSelfReleaseMap.empty());
  EXPECT_FALSE(ResMgr::GetLoadedBundlesDic().count(A()));
}

// The file-only schedule closes the bundle file but leaves the count of 1, the dictionary entry
// and the text asset in use.
TEST_F(TimedReleaseTest, FileOnlyReleaseKeepsEntryRecordAndAssets) {
  auto text = Res().GetAsset<platform::TextAsset>("g/a/a.txt", "");
  Res().AddBundleSelfReleaseMapByRelPath(A());
  Res().RealeaseBundleHandle(21);
  EXPECT_FALSE(Loaded(Node("a")));
  EXPECT_TRUE(ResMgr::GetLoadedBundlesDic().count(A()));
  EXPECT_EQ(Count(Node("a")), 1);
  EXPECT_TRUE(text->Alive());
  EXPECT_TRUE(Res().bundleSelfReleaseMap.empty());
}

TEST_F(TimedReleaseTest, LoadingTheFileAgainCancelsAFullRelease) {
  Load(Node("a"));
  Res().AddBundleReleaseMapByRelPath(A());
  // Closing the file first matters: the second Load then has to read it again, and that read
  // removes the pending release.
  ResMgr::UnloadBundleSelf(A());
  Load(Node("a"));  // reads the file again
  EXPECT_TRUE(Res().bundleReleaseMap.empty());
  // Far past the expiry, so a would be released here if its entry had survived.
  Res().RealeaseBundleHandle(100);
  EXPECT_TRUE(Loaded(Node("a")));
}

// Both ways of scheduling use the hashed bundle name as key, so the second call overwrites the
// first: the expiry moves from 20 to 10 + 20 = 30 and the size stays 1.
TEST_F(TimedReleaseTest, SchedulingAgainMovesTheExpiryAndNamesMapToBundles) {
  clock = 0;
  Res().AddBundleSelfReleaseMapByName("g/c/c.txt");
  clock = 10;
  Res().AddBundleSelfReleaseMapByRelPath(Hashed(Node("c")));
  EXPECT_EQ(Res().bundleSelfReleaseMap.at(Hashed(Node("c"))), 30);
  EXPECT_EQ(Res().bundleSelfReleaseMap.size(), 1u);

  // By asset path and by bundle name cancel each other, both ways.
  Res().RemoveBundleSelfReleaseMapByRelPath(Hashed(Node("c")));
  EXPECT_TRUE(Res().bundleSelfReleaseMap.empty());
  Res().AddBundleReleaseMapByRelPath(Hashed(Node("c")));
  Res().RemoveBundleReleaseMapByName("g/c/c.txt");
  EXPECT_TRUE(Res().bundleReleaseMap.empty());
}

// Expired entries are dropped even when there is nothing to unload, and handling them must not
// create a reference record for the unknown name.
TEST_F(TimedReleaseTest, ExpiredNamesOfBundlesNotLoadedAreHarmless) {
  Res().AddBundleReleaseMapByRelPath("never/loaded");
  Res().AddBundleSelfReleaseMapByRelPath("never/loaded/either");
  Res().RealeaseBundleHandle(100);
  EXPECT_TRUE(Res().bundleReleaseMap.empty());
  EXPECT_TRUE(Res().bundleSelfReleaseMap.empty());
  EXPECT_TRUE(ResMgr::BundleRefs().empty());
}

}  // namespace
}  // namespace zt::resources
