/*
 * Runs ResMgr against packages made by BuildPackage, from choosing the search strategy to reading
 * assets out of loaded bundles. The usual path is Boot, then SetFileSearchStrategy, which sets the
 * static flag KResourceModule::UseDocFiles, then PreloadManifest, after which plain bundle names
 * can be turned into hashed file names and loaded. PackageTest repeats its cases for each platform
 * profile, while ResMgrTest covers versions, fallbacks and damaged files on one profile. Files
 * placed in the documents folder stand for an installed update.
 */
#include "resources/res_mgr.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "platform/assets/builder_fixtures.hpp"
#include "resources/errors.hpp"
#include "resources/hooks.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/resource_fixture.hpp"
#include "util/bundle_offset.hpp"
#include "util/json_reading.hpp"
#include "util/util.hpp"

namespace zt::resources {
namespace {

using platform::LogType;
using testing::PackageProfiles;

std::string Md5(const std::string& text) {
  return util::Util::md5(text);
}

std::string Text(const std::shared_ptr<platform::AssetBundle>& bundle, std::string_view asset) {
  auto text = bundle ? bundle->LoadAsset<platform::TextAsset>(asset) : nullptr;
  return text ? std::string(text->Text()) : "<none>";
}

class PackageTest : public testing::ResourceTest, public ::testing::WithParamInterface<testing::Profile> {
 protected:
  // The order matters: the strategy decides whether the package's or the documents' version
  // applies, and the manifest's file name is built from that version.
  void Start(const PackageTree& tree) {
    Boot(tree, GetParam());
    ResMgr::SetFileSearchStrategy();
    ResMgr::PreloadManifest();
  }
  // The platform name has to equal the profile's folder, because the bundles are stored below
  // "Bundles/" plus that name and are looked up there.
  PackageSpec Content(std::string version = "1.2.3") const {
    PackageSpec packageSpec = testing::SmallContent(std::move(version));
    packageSpec.platformName = GetParam().folder;
    return packageSpec;
  }
  std::string ManifestName(const std::string& version) const { return GetParam().folder + "_" + version; }
};

TEST_P(PackageTest, EveryAssetPathResolvesToItsBundleAndOffset) {
  const PackageTree tree = BuildPackage(Content());
  Start(tree);
  EXPECT_FALSE(KResourceModule::UseDocFiles);
  // No version file was put into the documents folder, so the package is the sole source.
  EXPECT_EQ(CountLines(LogType::Log, "只有内部文件, UseDocFiles: false"), 1);

  // Three kinds of naming: "ui" keeps the folder readable, "fx" hashes the next path element, be
  // it a folder ("hit") or a file ("glow.txt"), and "config" falls to the catch-all, which hashes
  // the folder.
  const std::map<std::string, std::string> plainNames = {
      {"ui/main/title.txt", "ui/ui/main"},      {"ui/main/panel.mat", "ui/ui/main"},
      {"ui/common/icon.png", "ui/ui/common"},   {"fx/hit/spark.txt", "fx/" + Md5("hit")},
      {"fx/glow.txt", "fx/" + Md5("glow.txt")}, {"config/xyz.bytes", Md5("config")},  // the catch-all rule
  };
  EXPECT_EQ(tree.assetBundles, plainNames);
  bool someOffset = false;
  for (const auto& [asset, plain] : plainNames) {
    SCOPED_TRACE(asset);
    const BuiltBundle* built = tree.FindBundle(plain);
    ASSERT_NE(built, nullptr);
    const std::string hashed = ResMgr::Instance()->GetBundleName(asset);
    EXPECT_EQ(hashed, built->hashedName);
    EXPECT_EQ(hashed.substr(0, plain.size() + 1), plain + "_");
    // An underscore and 32 hex digits follow the plain name: "ui/ui/main" has 10 characters, its
    // hashed name 43.
    EXPECT_EQ(hashed.size(), plain.size() + 33);
    // The offset follows from the hashed name alone, so the loader can skip the prefix without a
    // stored offset. Builder and loader must therefore agree on this function.
    EXPECT_EQ(util::BundleOffset::Offset(hashed), built->offset);
    EXPECT_EQ(tree.files.at(built->file).substr(0, built->offset),
              util::ToText(util::BundleOffset::NameBytes(hashed)));
    // Guards the prefix check above: if all offsets were 0 it would compare empty strings and
    // prove nothing.
    someOffset = someOffset || built->offset > 0;

    auto bundle = ResMgr::LoadBundleFromFile(plain, false);
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->Contains(ResMgr::GetAssetName(asset)));
    // "ui/ui/main" and "ui/ui/common" do not come up equally often: the first serves two assets of
    // the table. Unloading here means its second round loads from the file again.
    bundle->Unload(true);
  }
  EXPECT_TRUE(someOffset);
}

TEST_P(PackageTest, ManifestNamesDependenciesAndTheRules) {
  const PackageTree tree = BuildPackage(Content());
  Start(tree);
  ASSERT_NE(ResMgr::AssetBundleManifest(), nullptr);
  EXPECT_EQ(ResMgr::MainAssetBundle()->Name(), ManifestName("1.2.3"));
  // The material panel.mat in this bundle uses the icon from "ui/ui/common", which gives the one
  // dependency expected below.
  const std::string panel = tree.FindBundle("ui/ui/main")->hashedName;
  EXPECT_EQ(ResMgr::AssetBundleManifest()->GetAllDependencies(panel),
            std::vector<std::string>{tree.FindBundle("ui/ui/common")->hashedName});
  EXPECT_EQ(ResMgr::GetHashBundleName("ldt/net"), tree.FindBundle("ldt/net")->hashedName);
  // A name that the manifest does not know comes back unchanged, not as an empty string or an
  // error.
  EXPECT_EQ(ResMgr::GetHashBundleName("UI/UI/MAIN"), "UI/UI/MAIN");  // exact, case-sensitive

  auto confs = ResMgr::GetConfBundle();
  ASSERT_NE(confs, nullptr);
  // The log names the file by its hashed name below the bundles folder, and the count of 1 shows
  // that it was opened once.
  EXPECT_EQ(CountLines(LogType::Log, tree.BundlesFolder() + tree.FindBundle("confs")->hashedName), 1);
  auto map = nlohmann::json::parse(Text(confs, "filetobundle"));
  EXPECT_EQ(map["net/network.lua"], "net/network.lua");
  auto scripts = ResMgr::LoadBundleFromFile("ldt/net", false);
  // Inside the bundle a script is stored under the MD5 form of its path, so it has to be asked for
  // by that name.
  EXPECT_EQ(Text(scripts, util::Util::MD5Path("net/network.lua")), "return {}");
  EXPECT_EQ(ResMgr::GetBundlePackStrategy("fx/a/b.txt").Strategy, BundlePackStrategy::SubDirOrFile);
  EXPECT_EQ(ResMgr::GetBundlePackStrategy("other/b.txt").Dir, "");  // the builder's catch-all
}

TEST_P(PackageTest, FillerPrefixIsSkippedUnread) {
  PackageSpec packageSpec = Content();
  // The prefix keeps its length but holds other bytes. Loading has to work from the offset alone,
  // without comparing the prefix with the name.
  packageSpec.prefix = PrefixFill::Filler;
  const PackageTree tree = BuildPackage(packageSpec);
  Start(tree);
  const BuiltBundle* built = tree.FindBundle("ui/ui/main");
  // With an offset of 0 there would be no prefix, and the rest of the test would say nothing.
  ASSERT_GT(built->offset, 0);
  EXPECT_NE(tree.files.at(built->file).substr(0, built->offset),
            util::ToText(util::BundleOffset::NameBytes(built->hashedName)));
  EXPECT_EQ(Text(ResMgr::LoadBundleFromFile("ui/ui/main", false), "title"), "Hello");
}

TEST_P(PackageTest, DocumentCopiesOverrideThePackage) {
  const PackageTree package = BuildPackage(Content("1.2.3"));
  PackageSpec next = Content("1.2.10");
  // The first asset is the title text. Changing it changes the content hash of "ui/ui/main" and so
  // its file name, while "ui/ui/common" keeps its name and can still be found in the package.
  next.assets[0].asset = std::make_shared<platform::TextAsset>("title", "Hello again");
  const PackageTree update = BuildPackage(next);
  // Boot and not Start: the update has to be in the documents folder before the strategy compares
  // the versions.
  Boot(package, GetParam());
  // An installed update: its version file, its manifest and the bundles that changed.
  InstallDocument(update, "version.txt");
  InstallDocument(update, update.BundlesFolder() + update.manifestBundle);
  const BuiltBundle* changed = update.FindBundle("ui/ui/main");
  // If both builds gave the same name, the checks below could not tell the new manifest's answer
  // from the old one's.
  ASSERT_NE(changed->hashedName, package.FindBundle("ui/ui/main")->hashedName);
  InstallDocument(update, changed->file);

  ResMgr::SetFileSearchStrategy();
  EXPECT_TRUE(KResourceModule::UseDocFiles);
  EXPECT_EQ(CountLines(LogType::Log, "外部版本大, UseDocFiles: true"), 1);
  ResMgr::PreloadManifest();
  EXPECT_EQ(ResMgr::MainAssetBundle()->Name(), ManifestName("1.2.10"));
  EXPECT_EQ(ResMgr::MainAssetBundle()->Path(),
            (Documents() / (update.BundlesFolder() + ManifestName("1.2.10"))).string());

  EXPECT_EQ(ResMgr::Instance()->GetBundleName("ui/main/title.txt"), changed->hashedName);
  auto bundle = ResMgr::LoadBundleFromFile("ui/ui/main", false);
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->Path(), (Documents() / changed->file).string());
  EXPECT_EQ(Text(bundle, "title"), "Hello again");
  // Unchanged bundles still come from the package.
  auto common = ResMgr::LoadBundleFromFile("ui/ui/common", false);
  ASSERT_NE(common, nullptr);
  // The path does not contain the documents folder, so the file was found in the package although
  // UseDocFiles is true.
  EXPECT_EQ(common->Path().find(Documents().string()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Profiles, PackageTest, ::testing::ValuesIn(PackageProfiles()),
                         [](const auto& info) { return info.param.name; });

class ResMgrTest : public testing::ResourceTest {
 protected:
  // Relies on the first profile being Android; file names such as "Android_1.2.3" in the tests
  // below depend on it.
  void BootAndroid(const PackageTree& tree) { Boot(tree, PackageProfiles()[0]); }
};

TEST_F(ResMgrTest, SearchStrategyNeedsANewerDocumentOfTheSameStage) {
  struct Case {
    std::optional<std::string> docVersion, docStage;
    bool useDocFiles;
    std::string line;
  };
  // The package is version 1.2.9 of stage "formal". Documents of the same version do not count as
  // newer, and documents without a stage file are accepted.
  const Case cases[] = {
      {"1.2.10", std::nullopt, true, "外部版本大, UseDocFiles: true"},  // numbers, not texts
      {"1.2.9", std::nullopt, false, "外部版本小, UseDocFiles: false"},
      {"1.2.10", "test", false, "外部版本小, UseDocFiles: false"},  // a stage file of another build
      {"1.2.10", "formal", true, "外部版本大, UseDocFiles: true"},
      {std::nullopt, std::nullopt, false, "只有内部文件, UseDocFiles: false"},
  };
  const PackageTree tree = BuildPackage(testing::SmallContent("1.2.9", "formal"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.docVersion.value_or("none") + " " + c.docStage.value_or("-"));
    // Files left by the previous case would otherwise take part in this one, for example a stage
    // file where the case has none.
    std::filesystem::remove_all(Documents());
    if (c.docVersion) WriteDocument("version.txt", *c.docVersion);
    if (c.docStage) WriteDocument("stage", *c.docStage);
    BootAndroid(tree);
    platform::Console().ClearEntries();
    // Starts from the opposite of the expected value, so a strategy that left the flag alone would
    // fail. It has to follow the boot, which prepares a fresh state.
    KResourceModule::UseDocFiles = !c.useDocFiles;
    ResMgr::SetFileSearchStrategy();
    EXPECT_EQ(KResourceModule::UseDocFiles, c.useDocFiles);
    EXPECT_EQ(CountLines(LogType::Log, c.line), 1);
  }
}

TEST_F(ResMgrTest, SearchStrategyWithoutAnyVersionFile) {
  PackageTree tree = BuildPackage(testing::SmallContent());
  // The documents folder has no version file either, so there is nothing to compare and the
  // strategy raises an error instead of picking a side.
  tree.files.erase("version.txt");
  BootAndroid(tree);
  EXPECT_THROW(ResMgr::SetFileSearchStrategy(), ResourceError);
}

TEST_F(ResMgrTest, VersionComparison) {
  struct Case {
    std::string self, other;
    bool bigger;
  };
  // The comparison is strict and goes number by number: 1.2.10 beats 1.2.9 because 10 > 9, and
  // 1.3.0 beats 1.2.99 at the second number. Surrounding white space is ignored, and a shorter
  // version does not win or fail for its length: "1.2" is not bigger than "1.2.0".
  const Case cases[] = {
      {"1.2.10", "1.2.9", true},   {"1.2.3", "1.2.3", false}, {"1.3.0", "1.2.99", true},
      {"2.0.0", "10.0.0", false},  {"1.2", "1.1.9", true},    {"1.2", "1.2.0", false},
      {" 1.2.4\n", "1.2.3", true}, {"", "0.0.0", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResMgr::IsBiggerThan(c.self, c.other), c.bigger) << c.self << " > " << c.other;
  // A part that is not a number raises an error and is not read as 0. The exception type is left
  // open.
  EXPECT_ANY_THROW(ResMgr::IsBiggerThan("1.x.3", "1.2.3"));
}

TEST_F(ResMgrTest, MissingDocumentManifestFallsBackToThePackage) {
  const PackageTree tree = BuildPackage(testing::SmallContent("1.2.3"));
  BootAndroid(tree);
  WriteDocument("version.txt", "1.2.4");  // an update whose manifest file is gone
  int cleaned = 0;
  // PreloadManifest calls this hook when the documents' manifest cannot be loaded, and then runs
  // the strategy again. The hook has to put the version back: with 1.2.4 still in place, the
  // comparison would choose the documents once more.
  Hooks().cleanHotUpdateStatus = [&] {
    ++cleaned;
    WriteDocument("version.txt", "1.2.3");  // the package's version file put back
  };
  ResMgr::SetFileSearchStrategy();
  ASSERT_TRUE(KResourceModule::UseDocFiles);
  ResMgr::PreloadManifest();
  EXPECT_EQ(cleaned, 1);
  EXPECT_FALSE(KResourceModule::UseDocFiles);
  // This line comes from the second run of the strategy, where 1.2.3 meets 1.2.3 and is not
  // bigger. The first run chose the documents.
  EXPECT_EQ(CountLines(LogType::Log, "外部版本小, UseDocFiles: false"), 1);
  EXPECT_EQ(CountLines(LogType::Error, "LoadBundleFromFile failed, file not exists!, relPath: Android_1.2.4"),
            1);
  EXPECT_EQ(ResMgr::MainAssetBundle()->Name(), "Android_1.2.3");
  ResMgr::PreloadManifest();  // already loaded: nothing happens
  EXPECT_EQ(cleaned, 1);
}

TEST_F(ResMgrTest, NoManifestAnywhereIsReportedAndRaised) {
  PackageTree tree = BuildPackage(testing::SmallContent("1.2.3"));
  tree.files.erase(tree.BundlesFolder() + "Android_1.2.3");
  BootAndroid(tree);
  std::vector<std::string> events;
  Hooks().lossTrackAddEvent = [&](const std::string& step, const std::string& name,
                                  const std::string& value) {
    events.push_back(step + "|" + name + "|" + value);
  };
  EXPECT_THROW(ResMgr::PreloadManifest(), ResourceError);
  // The empty fullPath and the type Invalid mean that the search found no file in any place, as
  // opposed to a file that failed to load.
  EXPECT_EQ(events, std::vector<std::string>{"PreloadManifest|PreloadManifest|path: "
                                             "Bundles/Android/Android_1.2.3, fullPath: , pathType: Invalid"});
  EXPECT_EQ(ResMgr::MainAssetBundle(), nullptr);
}

TEST_F(ResMgrTest, ManifestBundleWithoutItsManifestAsset) {
  PackageTree tree = BuildPackage(testing::SmallContent("1.2.3"));
  const std::string file = tree.BundlesFolder() + "Android_1.2.3";
  // A well-formed bundle with the right prefix, so opening it succeeds and the failure comes from
  // the lookup of the asset inside.
  tree.files[file] = platform::ManifestBundleWithoutManifest("Android_1.2.3")
                         .Bytes(util::ToText(util::BundleOffset::NameBytes("Android_1.2.3")));
  BootAndroid(tree);
  // The second attempt must end in the same error. If the first one kept the bundle, the next call
  // would take the manifest for loaded and return quietly.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      ResMgr::PreloadManifest();
      FAIL() << "no error";
    } catch (const ResourceError& e) {
      EXPECT_STREQ(e.what(),
                   "PreloadManifest: the manifest bundle Android_1.2.3 holds no AssetBundleManifest");
    }
  }
  // The failed attempts also have to unload the bundle they opened.
  EXPECT_TRUE(platform::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(ResMgrTest, BundleFilesThatCannotBeRead) {
  PackageTree tree = BuildPackage(testing::SmallContent());
  const BuiltBundle* main = tree.FindBundle("ui/ui/main");
  // The cut is made with the offset in mind, so that the damage concerns the bundle data behind
  // the prefix.
  tree.files[main->file] = platform::DamageBundle(tree.files[main->file], platform::BundleDamage::Truncated,
                                                  static_cast<std::size_t>(main->offset));
  const BuiltBundle* common = tree.FindBundle("ui/ui/common");
  // The offset still comes from the name, so the loader starts one byte too far into the data and
  // finds no valid bundle header.
  tree.files[common->file] = tree.files[common->file].substr(1);  // the prefix one byte short
  tree.files.erase(tree.FindBundle("fx/" + Md5("hit"))->file);
  BootAndroid(tree);
  ResMgr::PreloadManifest();
  // All three failures give null and no exception, so callers have to check the result. The
  // message about a missing file is expected for the erased one, under its hashed name.
  EXPECT_EQ(ResMgr::LoadBundleFromFile("ui/ui/main", false), nullptr);
  EXPECT_EQ(ResMgr::LoadBundleFromFile("ui/ui/common", false), nullptr);
  EXPECT_EQ(ResMgr::LoadBundleFromFile("fx/" + Md5("hit"), false), nullptr);
  EXPECT_EQ(CountLines(LogType::Error, "LoadBundleFromFile failed, file not exists!, relPath: " +
                                           tree.FindBundle("fx/" + Md5("hit"))->hashedName),
            1);
}

TEST_F(ResMgrTest, RulesThatCannotBeRead) {
  PackageTree tree = BuildPackage(testing::SmallContent());
  const BuiltBundle* confs = tree.FindBundle("confs");
  // Builds a replacement for the confs bundle with the given rules text. It keeps the old hashed
  // name and its prefix, because the manifest still points to that name; the hash in the name is
  // not compared with the content.
  auto broken = [&](const std::string& rules) {
    platform::BundleWriter writer("confs");
    writer.Add("bundle", platform::TextAsset("bundle", rules));
    return writer.Bytes(util::ToText(util::BundleOffset::NameBytes(confs->hashedName)));
  };
  tree.files[confs->file] = broken("[{\"Dir\": ");
  BootAndroid(tree);
  ResMgr::PreloadManifest();
  EXPECT_THROW(ResMgr::Instance()->GetBundleName("ui/a.png"), util::JsonError);
  EXPECT_THROW(ResMgr::Instance()->GetBundleName("ui/a.png"), util::JsonError);  // nothing kept

  // The confs bundle may still be loaded from the package. Dropping it makes the next lookup read
  // the copy written to the documents folder.
  platform::AssetBundle::UnloadAllAssetBundles(true);
  WriteDocument(confs->file, broken(R"([{"Dir": "Assets"}])"));
  // Set by hand, since no version file was installed from which the strategy could conclude it.
  KResourceModule::UseDocFiles = true;
  // This text is valid JSON, so parsing succeeds and the rule itself is refused, which shows in
  // the different exception type.
  EXPECT_THROW(ResMgr::Instance()->GetBundleName("ui/a.png"), ResourceError);  // directory too short
}

TEST_F(ResMgrTest, MissingConfsBundle) {
  PackageTree tree = BuildPackage(testing::SmallContent());
  tree.files.erase(tree.FindBundle("confs")->file);
  BootAndroid(tree);
  // Succeeds without the confs bundle: the rules are read when a bundle name is first asked for,
  // so the error appears there.
  ResMgr::PreloadManifest();
  try {
    ResMgr::Instance()->GetBundleName("ui/a.png");
    FAIL() << "no error";
  } catch (const ResourceError& e) {
    EXPECT_STREQ(e.what(), "the packing rules cannot be read: the \"confs\" bundle did not load");
  }
}

TEST_F(ResMgrTest, PlainFileReads) {
  const PackageTree tree = BuildPackage(testing::SmallContent("1.2.3", "formal"));
  BootAndroid(tree);
  WriteDocument("version.txt", "1.2.4");
  KResourceModule::UseDocFiles = false;
  // The second argument decides whether the documents folder is searched, independently of
  // UseDocFiles, which is false here.
  EXPECT_EQ(util::ToText(*ResMgr::LoadFileBytes("version.txt", false)), "1.2.3");
  EXPECT_EQ(util::ToText(*ResMgr::LoadFileBytes("version.txt", true)), "1.2.4");
  // Absence is an empty optional here, whereas LoadInAppFileBytes below throws for the same file
  // name.
  EXPECT_FALSE(ResMgr::LoadFileBytes("missing.txt", true).has_value());
  // Reads the documents' version even though UseDocFiles is false. The hook at the end of this
  // test differs in that it follows the flag.
  EXPECT_EQ(ResMgr::GetLocalVersion(), "1.2.4");
  EXPECT_EQ(ResMgr::GetPackageVersion(), "1.2.3");
  // No stage file was written to the documents folder, so the local stage falls back to the
  // package's.
  EXPECT_EQ(ResMgr::GetLocalStage(), "formal");
  EXPECT_EQ(ResMgr::GetPackageStage(), "formal");
  EXPECT_EQ(util::ToText(ResMgr::LoadInAppFileBytes("config.json")), "{}");
  EXPECT_THROW(ResMgr::LoadInAppFileBytes("missing.txt"), ResourceError);
  EXPECT_FALSE(ResMgr::IsReadDirect());
  // The default local-version hook honours UseDocFiles and trims.
  WriteDocument("version.txt", " 1.2.4\n");
  EXPECT_EQ(Hooks().getLocalVersion(), "1.2.3");
  KResourceModule::UseDocFiles = true;
  EXPECT_EQ(Hooks().getLocalVersion(), "1.2.4");
}

}  // namespace
}  // namespace zt::resources
