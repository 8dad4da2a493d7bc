// Where a bundle file is read from: the document copy when documents are searched, else the
// package, else nothing with the lookup's two lines. The package's players learn this from the
// open itself, so every profile must give the same answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "platform/assets/builder_fixtures.hpp"
#include "platform/core/call_trace.hpp"
#include "resources/hooks.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "resources/resource_fixture.hpp"

namespace zt::resources {
namespace {

using platform::LogType;

// Runs each test once per package profile. The same bundle lies in the package and in the
// documents, so the choice between them depends on the flags and not on which file happens to
// exist.
class BundleFileSearch : public testing::ResourceTest,
                         public ::testing::WithParamInterface<testing::Profile> {
 protected:
  // The package has to be built under the profile's folder name before it is booted, and the
  // search strategy and the manifest are in place before a test loads its first bundle.
  void SetUp() override {
    PackageSpec content = testing::SmallContent();
    content.platformName = GetParam().folder;
    tree = BuildPackage(content);
    Boot(tree, GetParam());
    ResMgr::SetFileSearchStrategy();
    ResMgr::PreloadManifest();
    main = tree.FindBundle("ui/ui/main");
    // The same bundle in the documents, as an update that kept it would leave it.
    InstallDocument(tree, main->file);
  }

  PackageTree tree;
  // Not owned: it comes from tree.FindBundle, so tree must stay as it is while this is used.
  const BuiltBundle* main = nullptr;
};

TEST_P(BundleFileSearch, DocumentCopyOnlyWhenDocumentsAreSearched) {
  struct Case {
    bool useDocFiles;
    bool containDocFiles;
    bool fromDocuments;
  };
  // Either flag is enough to search the documents; with both off the package copy is taken
  // although a document copy exists.
  const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "UseDocFiles " << c.useDocFiles << ", containDocFiles " << c.containDocFiles);
    KResourceModule::UseDocFiles = c.useDocFiles;
    // Emptied for each case, so an error left by an earlier case cannot fail the check below.
    platform::Console().ClearEntries();
    auto bundle = ResMgr::LoadBundleFromFile("ui/ui/main", c.containDocFiles);
    ASSERT_NE(bundle, nullptr);
    // Both copies have the same content, so the path is the one thing that tells them apart.
    EXPECT_EQ(bundle->Path() == (Documents() / main->file).string(), c.fromDocuments) << bundle->Path();
    EXPECT_NE(bundle->LoadAsset<platform::TextAsset>("title"), nullptr);
    EXPECT_TRUE(platform::Console().Messages(LogType::Error).empty());
    // Each case unloads its bundle before the next one loads the same name, possibly from the
    // other place.
    bundle->Unload(true);
  }
}

TEST_P(BundleFileSearch, AMissingFileIsReportedOnceAndNeverOpened) {
  for (const bool documents : {false, true}) {
    SCOPED_TRACE(documents ? "documents searched" : "package only");
    KResourceModule::UseDocFiles = documents;
    platform::Console().ClearEntries();
    platform::Trace().Clear();
    EXPECT_EQ(ResMgr::LoadBundleFromFile("no/such_bundle", documents), nullptr);
    // The warning names the file relative to the package, with the bundles folder in front, while
    // the error line names it as the caller gave it.
    const std::string url = KResourceModule::BundlesPathRelative() + "no/such_bundle";
    EXPECT_EQ(CountLines(LogType::Warning, "[Not Found] StreamingAssetsPath Url Resource: " + url), 1);
    EXPECT_EQ(
        CountLines(LogType::Error, "LoadBundleFromFile failed, file not exists!, relPath: no/such_bundle"),
        1);
    // The expected error line must also be the only one, so the failure is not reported a second
    // time further up or down.
    EXPECT_EQ(platform::Console().Messages(LogType::Error).size(), 1u);
    // The file is found to be missing before any open is tried; npos means the trace has no
    // LoadFromFile call.
    EXPECT_EQ(platform::Trace().Find("assets:AssetBundle.LoadFromFile"), platform::CallTrace::npos);
  }
}

TEST_P(BundleFileSearch, ADamagedDocumentCopyIsMovedAsideAndForgotten) {
  std::vector<std::string> dropped;
  // Collects the paths the load asks to forget, so the test can check both which file was dropped
  // and how often.
  Hooks().dropDocumentVersionEntry = [&dropped](const std::string& relPath) { dropped.push_back(relPath); };
  const std::string file = (Documents() / main->file).string();
  // Overwrites the good copy from SetUp with one that has a flipped byte at main->offset. The copy
  // in the package keeps its good bytes.
  platform::WriteFileAtomically(
      file,
      platform::DamageBundle(tree.files.at(main->file), platform::BundleDamage::FlippedByte, main->offset));
  KResourceModule::UseDocFiles = true;

  // The load that meets the damage returns null and does not fall back to the package within the
  // same call. It renames the file to ".broken", which is what lets the next load get past it.
  EXPECT_EQ(ResMgr::LoadBundleFromFile("ui/ui/main", true), nullptr);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::exists(file + ".broken"));
  EXPECT_EQ(dropped, std::vector<std::string>{main->file});
  EXPECT_EQ(CountLines(LogType::Error,
                       "Damaged document bundle moved aside for the next update: " + file + ".broken"),
            1);

  // The next load finds the package's copy.
  auto bundle = ResMgr::LoadBundleFromFile("ui/ui/main", true);
  ASSERT_NE(bundle, nullptr);
  EXPECT_NE(bundle->Path(), file);
  // The second load no longer finds a document copy, so the hook is not called again.
  EXPECT_EQ(dropped.size(), 1u);
  bundle->Unload(true);
}

// Ends each test's name with the profile's name, so a failure shows which profile gave a different
// answer.
INSTANTIATE_TEST_SUITE_P(Profiles, BundleFileSearch, ::testing::ValuesIn(testing::PackageProfiles()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zt::resources
