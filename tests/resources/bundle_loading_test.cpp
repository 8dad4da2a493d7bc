// Loading bundles with their dependencies and the balance of their reference counts.
#include <gtest/gtest.h>

#include "platform/assets/asset_bundle.hpp"
#include "platform/assets/asset_types.hpp"
#include "resources/errors.hpp"
#include "resources/loading_fixture.hpp"
#include "resources/res_mgr.hpp"
#include "resources/resources_testing.hpp"

namespace zt::resources {
namespace {

using platform::LogType;
using testing::Graph;
using testing::Node;
using Strings = std::vector<std::string>;

// Lets tests name graph nodes by short names such as "a". Node turns one into a bundle name, and
// Hashed turns that into the name ResMgr uses as key.
class BundleLoadingTest : public testing::LoadingTest {
 protected:
  // A graph entry is a node followed by the nodes it depends on, so {"a", {"b"}} means a needs b.
  void StartGraph(const Graph& graph) { Start(testing::GraphContent(graph)); }
  // One count taken by a script, as RetainBundle from Lua does.
  void Retain(const std::string& node) { ResMgr::RetainBundle(Hashed(Node(node)), nullptr); }
  void Release(const std::string& node) { ResMgr::ReleaseBundle(Hashed(Node(node))); }
  // -1 means there is no count record, which is a different state from a record standing at 0.
  std::int64_t CountOf(const std::string& node) const { return Count(Node(node)); }
  bool IsLoaded(const std::string& node) const { return Loaded(Node(node)); }
  // Differs from IsLoaded: after a file-only unload the entry is still in the table while no live
  // bundle stands behind it.
  bool InTable(const std::string& node) const {
    return ResMgr::GetLoadedBundlesDic().count(Hashed(Node(node))) != 0;
  }
};

TEST_F(BundleLoadingTest, SecondLoadReturnsTheLoadedBundleAndCountsNothing) {
  StartGraph({{"a", {"b"}}, {"b", {}}});
  auto first = Load(Node("a"));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(IsLoaded("b"));
  // The second load hands back the same bundle and leaves b's count alone; counting per call would
  // give 2 and b could then outlive a.
  EXPECT_EQ(Load(Node("a")), first);
  EXPECT_EQ(CountOf("b"), 1);   // held by a, once
  EXPECT_EQ(CountOf("a"), -1);  // loaded, not counted
  EXPECT_EQ(Held(Node("a")), Strings{Node("b")});
}

TEST_F(BundleLoadingTest, EveryHolderCountsOnItsCompleteDependencyList) {
  // a uses b and c, b uses c: c is held by a and by b.
  StartGraph({{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}});
  Load(Node("a"));
  EXPECT_EQ(CountOf("b"), 1);
  // One count from a plus one from b, although only a was asked for.
  EXPECT_EQ(CountOf("c"), 2);
  EXPECT_EQ(Held(Node("a")), (Strings{Node("b"), Node("c")}));
  EXPECT_EQ(Held(Node("b")), Strings{Node("c")});

  Retain("a");
  // Retain takes a to 1 and Release to 0, which unloads it and returns its counts: b goes 1 to 0
  // and unloads too, returning its own count on c, so c goes 2, 1, 0.
  Release("a");
  for (const char* node : {"a", "b", "c"}) {
    SCOPED_TRACE(node);
    EXPECT_EQ(CountOf(node), -1);
    EXPECT_FALSE(InTable(node));
  }
  EXPECT_TRUE(ResMgr::BundleRefs().empty());
  // Bundles built from the graph have names starting with "g/"; other live bundles are no concern
  // of this check.
  for (const auto& live : platform::AssetBundle::GetAllLoadedAssetBundles())
    EXPECT_FALSE(live->Name().starts_with("g/")) << live->Name();
}

TEST_F(BundleLoadingTest, SharedDependencyStaysWhileAnotherHolderIsLoaded) {
  StartGraph({{"a", {"b"}}, {"c", {"b"}}, {"b", {}}});
  Load(Node("a"));
  Load(Node("c"));
  EXPECT_EQ(CountOf("b"), 2);
  // This asset shows whether b itself was unloaded: it must stay alive for as long as one holder
  // remains.
  auto text = ResMgr::GetRelPathBundle(Hashed(Node("b")))->LoadAsset<platform::TextAsset>("b");

  Retain("a");
  // Unloading a returns one of the two counts on b, so b stays at 1 for c.
  Release("a");
  EXPECT_FALSE(InTable("a"));
  EXPECT_TRUE(IsLoaded("b"));
  EXPECT_EQ(CountOf("b"), 1);
  EXPECT_TRUE(text->Alive());

  Retain("c");
  // The last holder goes, b drops from 1 to 0, and its asset dies with it.
  Release("c");
  EXPECT_FALSE(InTable("b"));
  EXPECT_FALSE(text->Alive());
}

TEST_F(BundleLoadingTest, BundleLoadedForItsOwnAssetIsCountedWhenLaterNeededAsDependency) {
  StartGraph({{"a", {"b"}}, {"b", {}}});
  auto texture = Res().GetText("g/b/b.txt");
  ASSERT_EQ(texture, "b");
  EXPECT_EQ(CountOf("b"), 1);  // the asset's reference
  Load(Node("a"));
  EXPECT_EQ(CountOf("b"), 2);  // and a's

  // Gives back the asset's own count, 2 to 1; a's count keeps b loaded.
  Res().ReleaseTextAsset("g/b/b.txt");
  EXPECT_TRUE(IsLoaded("b"));
  EXPECT_EQ(CountOf("b"), 1);

  Retain("a");
  // With the asset's count already returned, a's was the last one, so b leaves the table.
  Release("a");
  EXPECT_FALSE(InTable("b"));
}

TEST_F(BundleLoadingTest, ReleaseWithoutRecordOrAtZeroOnlyLogs) {
  StartGraph({{"a", {}}});
  LogDebugLines();
  ResMgr::ReleaseBundle("x");
  EXPECT_EQ(CountLines(LogType::Log, "ReleaseBundle failed: x not exist!"), 1);

  Load(Node("a"));
  Retain("a");
  // A release at zero must neither unload the bundle nor push the count below zero, so a is
  // expected to stay loaded at 0.
  ResMgr::GetRefInfo(Hashed(Node("a")))->RefCount = 0;  // as a script may write it
  Release("a");
  EXPECT_EQ(CountLines(LogType::Log, "ReleaseBundle failed: " + Hashed(Node("a")) + " refCount is zero!"), 1);
  EXPECT_TRUE(IsLoaded("a"));
  EXPECT_EQ(CountOf("a"), 0);
}

TEST_F(BundleLoadingTest, FileOnlyUnloadKeepsEntryRecordAndHeldCounts) {
  StartGraph({{"a", {"b"}}, {"b", {}}});
  auto first = Load(Node("a"));
  Retain("a");
  auto text = first->LoadAsset<platform::TextAsset>("a");

  // Unloads the bundle but not the assets loaded from it, which is why the text stays alive; table
  // entry and count are kept. The result tells whether there was a live bundle to unload.
  EXPECT_TRUE(ResMgr::UnloadBundleSelfReturn(Hashed(Node("a"))));
  EXPECT_FALSE(ResMgr::UnloadBundleSelfReturn(Hashed(Node("a"))));  // nothing live any more
  EXPECT_FALSE(IsLoaded("a"));
  EXPECT_TRUE(InTable("a"));
  EXPECT_EQ(CountOf("a"), 1);
  EXPECT_TRUE(text->Alive());

  auto again = Load(Node("a"));
  ASSERT_NE(again, nullptr);
  // The reload produces a new bundle object behind the kept entry.
  EXPECT_NE(again, first);
  EXPECT_EQ(CountOf("a"), 1);
  // a still holds its earlier count on b across the unload, so reloading must not add another;
  // with 2, one release of a would leave b loaded for good.
  EXPECT_EQ(CountOf("b"), 1);  // no second count from a
}

TEST_F(BundleLoadingTest, ForcedUnloadLeavesHeldAssetsDeadAndGivesBackDependencies) {
  StartGraph({{"a", {"b"}}, {"b", {}}});
  Load(Node("a"));
  // Five counts show that a forced unload goes ahead whatever the count is.
  for (int i = 0; i < 5; ++i) Retain("a");
  auto text = ResMgr::GetRelPathBundle(Hashed(Node("a")))->LoadAsset<platform::TextAsset>("a");

  ResMgr::UnloadBundle(Hashed(Node("a")));
  EXPECT_FALSE(InTable("a"));
  EXPECT_EQ(CountOf("a"), -1);
  EXPECT_FALSE(InTable("b"));  // a's count on b went back with it
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->Alive());
  EXPECT_EQ(text->Text(), "");  // a dead object, safe to read

  LogDebugLines();
  // The record went with the forced unload, so a late release finds nothing to lower and just
  // logs.
  Release("a");
  EXPECT_EQ(CountLines(LogType::Log, "not exist!"), 1);
}

TEST_F(BundleLoadingTest, ForcedUnloadOfDependencyIsForgottenByItsHolders) {
  StartGraph({{"a", {"b"}}, {"b", {}}});
  Load(Node("a"));
  // b is unloaded while a still counts on it, so b must also leave a's list of held dependencies.
  ResMgr::UnloadBundle(Hashed(Node("b")));
  EXPECT_TRUE(Held(Node("a")).empty());

  // b comes back for its own asset; a's release must not take that count.
  ASSERT_EQ(Res().GetText("g/b/b.txt"), "b");
  EXPECT_EQ(CountOf("b"), 1);
  Retain("a");
  // Without b in its list, a has nothing to return, and b keeps the 1 that belongs to its asset.
  Release("a");
  EXPECT_TRUE(IsLoaded("b"));
  EXPECT_EQ(CountOf("b"), 1);
}

TEST_F(BundleLoadingTest, FailedLoads) {
  // A dependency whose file is missing from the package: its holder loads and counts nothing on it.
  auto tree = BuildPackage(testing::GraphContent({{"a", {"b"}}, {"b", {}}}));
  // The package is built with b first, so a's dependency on it is recorded; then just the file of
  // b is taken away.
  tree.files.erase(tree.FindBundle(Node("b"))->file);
  Start(tree);
  // An unknown bundle gives null and leaves no entry in the table.
  EXPECT_EQ(ResMgr::LoadBundleSync("g/g/nope", false), nullptr);
  EXPECT_TRUE(ResMgr::GetLoadedBundlesDic().empty());

  // A failed dependency does not fail its holder: a loads, b gets no entry, and a has no count to
  // give back later.
  ASSERT_NE(Load(Node("a")), nullptr);
  EXPECT_FALSE(InTable("b"));
  EXPECT_TRUE(Held(Node("a")).empty());
  EXPECT_GE(CountLines(LogType::Error, "LoadBundleFromFile failed, file not exists!"), 1);
}

TEST_F(BundleLoadingTest, LoadingWithoutManifestRaisesBeforeAnythingIsLoaded) {
  StartGraph({{"a", {"b"}}, {"b", {}}});
  const std::string a = Hashed(Node("a"));
  ResMgr::DisposeAll();
  // Dependencies come from the manifest, so without it the load throws instead of returning null,
  // and the table stays empty.
  EXPECT_THROW(ResMgr::LoadBundleSync(a, false), ResourceError);
  EXPECT_TRUE(ResMgr::GetLoadedBundlesDic().empty());
}

TEST_F(BundleLoadingTest, DisposeAllForgetsEverythingButTheNameMapAndSchedules) {
  StartGraph({{"a", {"b"}}, {"b", {}}});
  auto text = Res().GetAsset<platform::TextAsset>("g/a/a.txt", "");
  ASSERT_NE(text, nullptr);
  // Schedules a release for b, so that the check on bundleReleaseMap below has an entry to find
  // after DisposeAll.
  Res().AddBundleReleaseMapByRelPath(Hashed(Node("b")));
  const auto names = ResMgr::BundleNameAndHash();

  ResMgr::DisposeAll();
  EXPECT_TRUE(ResMgr::GetLoadedBundlesDic().empty());
  EXPECT_TRUE(ResMgr::BundleRefs().empty());
  EXPECT_TRUE(Held(Node("a")).empty());
  EXPECT_FALSE(text->Alive());
  EXPECT_TRUE(platform::AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_EQ(ResMgr::AssetBundleManifest(), nullptr);
  // The name map and the scheduled releases survive, while bundles, counts, held lists and the
  // manifest are gone.
  EXPECT_EQ(ResMgr::BundleNameAndHash(), names);
  EXPECT_EQ(Res().bundleReleaseMap.size(), 1u);

  // The next start reads the manifest and the rules again.
  ResMgr::PreloadManifest();
  auto again = Res().GetAsset<platform::TextAsset>("g/a/a.txt", "");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, text);
  // Counting starts afresh: the 1 is the new asset's, with nothing carried over from before
  // DisposeAll.
  EXPECT_EQ(CountOf("a"), 1);
}

}  // namespace
}  // namespace zt::resources
