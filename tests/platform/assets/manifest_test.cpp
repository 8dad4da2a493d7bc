/*
 * Checks the dependency queries of AssetBundleManifest on small graphs held in memory, then the
 * way a manifest travels inside a bundle file. The graph tests build the manifest straight from
 * its entries. The bundle tests write it with the builder fixtures, load the bundle and fetch the
 * manifest by its asset name.
 */
#include <gtest/gtest.h>

#include "bundle_test_support.hpp"
#include "platform/assets/builder.hpp"
#include "platform/assets/builder_fixtures.hpp"
#include "platform/assets/manifest.hpp"

namespace zt::platform::testing {
namespace {

using Names = std::vector<std::string>;

// Direct dependencies come back as stored. The full list is breadth first, names each bundle once
// and leaves out the bundle asked about: in "direct ones first", b_1 and c_1 come before e_1 and
// f_1. A self-reference therefore shows up as direct but not in the full list. A dependency
// without an entry of its own is still named, and an unknown query gives empty lists.
TEST(AssetBundleManifest, DependencyQueriesOnSmallGraphs) {
  struct Case {
    const char* graph;
    std::vector<ManifestEntry> entries;
    std::string query;
    Names direct;
    Names all;
  } cases[] = {
      {"chain", {{"a_1", {"b_1"}}, {"b_1", {"c_1"}}, {"c_1", {}}}, "a_1", {"b_1"}, {"b_1", "c_1"}},
      {"diamond",
       {{"a_1", {"b_1", "c_1"}}, {"b_1", {"d_1"}}, {"c_1", {"d_1"}}, {"d_1", {}}},
       "a_1",
       {"b_1", "c_1"},
       {"b_1", "c_1", "d_1"}},
      {"direct ones first",
       {{"a_1", {"b_1", "c_1"}}, {"b_1", {"e_1"}}, {"c_1", {"f_1"}}},
       "a_1",
       {"b_1", "c_1"},
       {"b_1", "c_1", "e_1", "f_1"}},
      {"A on B and C, B on C",
       {{"a_1", {"b_1", "c_1"}}, {"b_1", {"c_1"}}, {"c_1", {}}},
       "a_1",
       {"b_1", "c_1"},
       {"b_1", "c_1"}},
      {"cycle ends", {{"a_1", {"b_1"}}, {"b_1", {"c_1"}}, {"c_1", {"a_1"}}}, "a_1", {"b_1"}, {"b_1", "c_1"}},
      {"self", {{"a_1", {"a_1"}}}, "a_1", {"a_1"}, {}},
      {"leaf", {{"a_1", {"b_1"}}, {"b_1", {}}}, "b_1", {}, {}},
      {"unknown", {{"a_1", {"b_1"}}}, "zz", {}, {}},
      {"case of the query", {{"ui/main_ab", {"atlas/x_cd"}}}, "UI/Main_AB", {"atlas/x_cd"}, {"atlas/x_cd"}},
      {"dependency missing from the list", {{"a_1", {"gone_1"}}}, "a_1", {"gone_1"}, {"gone_1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.graph);
    AssetBundleManifest manifest(c.entries);
    EXPECT_EQ(manifest.GetDirectDependencies(c.query), c.direct);
    EXPECT_EQ(manifest.GetAllDependencies(c.query), c.all);
  }
}

// A walk that meets more bundles than a short list of seen ones holds: every bundle still comes
// once, whether it is met again before or after the list would be full, and a cycle back to the
// start still ends.
TEST(AssetBundleManifest, ALongWalkListsEachBundleOnce) {
  const int kCount = 40;
  std::vector<ManifestEntry> entries;
  Names root;
  Names all;
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "d" + std::to_string(i) + "_1";
    root.push_back(name);
    all.push_back(name);
  }
  root.push_back("d0_1");  // met again once the walk is long
  entries.push_back({"a_1", root});
  // For example, d7 names d3, d0, d39 and a_1. The root already lists the whole row, so none of
  // these may add a name.
  for (int i = 0; i < kCount; ++i) {
    // each one names an earlier one, the first and the last of the row, and the start
    entries.push_back({all[i], {all[i / 2], all.front(), all.back(), "a_1"}});
  }
  entries.push_back({"tail_1", {}});
  // The entry at index 0 is a_1, so index 40 is d39, the last of the row. Its new dependency is
  // met only after forty names are known and must still be added, at the end.
  entries[kCount].dependencies.push_back("tail_1");
  all.push_back("tail_1");
  AssetBundleManifest manifest(entries);
  EXPECT_EQ(manifest.GetAllDependencies("a_1"), all);
  EXPECT_EQ(manifest.GetAllDependencies("tail_1"), Names{});
}

TEST(AssetBundleManifest, ListsBundlesInStoredOrderWithDuplicates) {
  AssetBundleManifest manifest({{"ui/main_2", {}}, {"confs", {}}, {"ui/main_1", {}}});
  // Both ui/main entries come back, 2 before 1, so the list is neither sorted nor merged by the
  // part before the underscore.
  EXPECT_EQ(manifest.GetAllAssetBundles(), (Names{"ui/main_2", "confs", "ui/main_1"}));
  EXPECT_EQ(manifest.Name(), "AssetBundleManifest");
}

// The manifest is asked for by a fixed asset name, not by the bundle's file name. The five prefix
// bytes match the load offset 5.
TEST_F(BundleTest, ManifestBundleIsFoundByTheManifestAssetName) {
  ManifestBundle("Android_1.2.3", {{"a_1", {"b_1"}}, {"b_1", {}}})
      .Write(dir / "Android_1.2.3", PrefixBytes(5));
  auto bundle = AssetBundle::LoadFromFile(Path("Android_1.2.3"), 0, 5);
  ASSERT_NE(bundle, nullptr);
  auto manifest = bundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
  ASSERT_NE(manifest, nullptr);
  EXPECT_EQ(manifest->GetAllAssetBundles(), (Names{"a_1", "b_1"}));
  EXPECT_EQ(manifest->GetAllDependencies("a_1"), (Names{"b_1"}));
}

TEST_F(BundleTest, ManifestBundleWithoutItsManifestLoadsButHasNoManifest) {
  ManifestBundleWithoutManifest("Android_1.2.3").Write(dir / "Android_1.2.3");
  auto bundle = AssetBundle::LoadFromFile(Path("Android_1.2.3"));
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest"), nullptr);
  // An asset that is not in the bundle is not an error: the load gives null and the console stays
  // silent, unlike for a damaged payload.
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace zt::platform::testing
