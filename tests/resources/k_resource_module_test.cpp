/*
 * Checks where resources are found and how they are read. One group starts the engine for
 * different platforms and compares the path roots worked out when the module instance is made. A
 * second runs under the package profiles and looks files up in a documents folder and in the
 * package, while the last reads plain files and follows calls to the Java helper. The module keeps
 * its state in statics, so the instance has to exist before roots are asked for, and state must be
 * reset before switching platform.
 */
#include "resources/k_resource_module.hpp"

#include <gtest/gtest.h>

#include "logging/log.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/engine/application.hpp"
#include "platform/java/package_assets.hpp"
#include "resources/errors.hpp"
#include "resources/k_frame_android_plugin.hpp"
#include "resources/resource_fixture.hpp"
#include "resources/resources_testing.hpp"
#include "util/errors.hpp"

namespace zt::resources {
namespace {

using platform::LogType;
using platform::RuntimePlatform;
using testing::PackageForm;
using Type = GetResourceFullPathType;

// Starts no engine by itself; each test picks its own platform and paths.
class RootsTest : public testing::ResourceTest {};

TEST_F(RootsTest, RootsPerPlatform) {
  struct Case {
    RuntimePlatform platform;
    std::string dataPath, streaming;
    std::string application, productWithProtocol, product, bundles, documentPrefix;
  };
  const Case cases[] = {
      {RuntimePlatform::Android, "/data/app/base.apk", "jar:file:///data/app/base.apk!/assets",
       "jar:file:///data/app/base.apk!/assets", "jar:file:///data/app/base.apk!/assets/",
       "/data/app/base.apk!/assets/", "Bundles/Android/", "file://"},
      {RuntimePlatform::WindowsPlayer, "C:/Game/Game_Data", "C:\\Game\\Game_Data\\StreamingAssets",
       "file:///C:/Game/Game_Data", "file:///C:/Game/Game_Data/StreamingAssets/",
       "C:/Game/Game_Data/StreamingAssets/", "Bundles/Windows/", "file:///"},
      {RuntimePlatform::OSXPlayer, "/Apps/Game.app/Contents",
       "/Apps/Game.app/Contents/Resources/Data/StreamingAssets", "file:///Apps/Game.app/Contents",
       "file:///Apps/Game.app/Contents/Resources/Data/StreamingAssets/",
       "/Apps/Game.app/Contents/Resources/Data/StreamingAssets/", "Bundles/MacOS/", "file://"},
      {RuntimePlatform::IPhonePlayer, "/var/app/Game.app/Data", "/var/app/My Game.app/Data/Raw",
       "file:///var/app/My%20Game.app/Data/Raw", "file:///var/app/My%20Game.app/Data/Raw/",
       "/var/app/My Game.app/Data/Raw/", "Bundles/iOS/", "file://"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::PlatformName(c.platform));
    // The first instance keeps its roots, so without this reset later rows would see those of the
    // Android row.
    ResetResourceState();
    StartEngine(c.platform, c.dataPath, c.streaming);
    KResourceModule::Instance(false);
    EXPECT_EQ(KResourceModule::ApplicationPath(), c.application);
    EXPECT_EQ(KResourceModule::ProductPathWithProtocol(), c.productWithProtocol);
    EXPECT_EQ(KResourceModule::ProductPath(), c.product);
    EXPECT_EQ(KResourceModule::BundlesPathRelative(), c.bundles);
    EXPECT_EQ(KResourceModule::DocumentPath(), Documents().string() + "/");
    EXPECT_EQ(KResourceModule::DocumentPathWithProtocol(), c.documentPrefix + Documents().string() + "/");
    // Cuts the folder name out of the expected path: "Bundles/" is 8 characters, so
    // "Bundles/Android/" with 16 gives substr(8, 7), "Android".
    EXPECT_EQ(KResourceModule::BuildPlatformName(), c.bundles.substr(8, c.bundles.size() - 9));
  }
}

TEST_F(RootsTest, FirstInstanceKeepsItsFlagAndLogsRootsInDebugBuilds) {
  StartEngine(RuntimePlatform::Android, "/data/app/base.apk", "");
  platform::Application::State().isDebugBuild = true;
  KResourceModule::Instance(true);
  // The second call finds an instance already there, so its false is ignored and the roots are not
  // logged again; hence the count of 1 for each line below.
  KResourceModule::Instance(false);
  EXPECT_TRUE(KResourceModule::GetIsSimulateHotUpdate());
  const auto lines = platform::Console().Messages(LogType::Log);
  // The document line is matched by its beginning, because the folder after it differs between
  // runs.
  const std::string expected[] = {
      "ResourceManager ApplicationPath: jar:file:///data/app/base.apk!/assets",
      "ResourceManager ProductPathWithProtocol: jar:file:///data/app/base.apk!/assets/",
      "ResourceManager ProductPathWithoutProtocol: /data/app/base.apk!/assets/",
      "ResourceManager DocumentResourcesPath: file://", std::string(80, '=')};
  for (const auto& part : expected) EXPECT_EQ(CountLines(LogType::Log, part), 1) << part;
}

TEST_F(RootsTest, UnknownPlatformIsAnErrorAtStart) {
  StartEngine(RuntimePlatform::LinuxPlayer, "/opt/game", "/opt/game/StreamingAssets");
  EXPECT_THROW(KResourceModule::Instance(false), logging::AssertionError);
  // The failed start must not leave a half-made instance behind, so asking for a root afterwards
  // is still a logic error.
  EXPECT_FALSE(KResourceModule::HasInstance());
  EXPECT_EQ(CountLines(LogType::Error, "Assert Failed! KResourceModule: the platform LinuxPlayer"), 1);
  EXPECT_THROW(KResourceModule::ProductPath(), std::logic_error);
}

TEST_F(RootsTest, EditorPlatformNameComesFromTheBuildTarget) {
  StartEngine(RuntimePlatform::OSXEditor, "/project/Assets", "/project/Assets/StreamingAssets");
  // In the editor the build target decides, not the platform the editor runs on; with no target
  // set here the answer is Android.
  EXPECT_EQ(KResourceModule::GetBuildPlatformName(), "Android");
  KResourceModule::SetEditorBuildTarget("StandaloneWindows64");
  EXPECT_EQ(KResourceModule::GetBuildPlatformName(), "Windows");
  // A target without a platform folder raises the assertion instead of falling back to a default.
  KResourceModule::SetEditorBuildTarget("WebGL");
  EXPECT_THROW(KResourceModule::GetBuildPlatformName(), logging::AssertionError);
}

TEST_F(RootsTest, LookupsNeedTheRoots) {
  StartEngine(RuntimePlatform::Android, "/data/app/base.apk", "");
  std::optional<std::string> fullPath;
  // The engine is running, but no module instance was made, so there are no roots to search and
  // the lookup throws.
  EXPECT_THROW(KResourceModule::GetResourceFullPath("version.txt", false, fullPath, false), std::logic_error);
}

// Runs its tests once per package profile. "both.txt" exists in the package and in the documents
// with different content, "doc-only.txt" in the documents alone.
class LookupTest : public testing::ResourceTest, public ::testing::WithParamInterface<testing::Profile> {
 protected:
  void SetUp() override {
    PackageSpec packageSpec;
    // "version.txt" is not listed, though the tests below find it in the package: the package
    // builder supplies it.
    packageSpec.files = {{"both.txt", "package"}, {"empty.bin", ""}, {"dir/inner.txt", "x"}};
    Boot(BuildPackage(packageSpec), GetParam());
    WriteDocument("both.txt", "document");
    WriteDocument("doc-only.txt", "document");
  }
  bool Android() const { return GetParam().platform == RuntimePlatform::Android; }
  std::string PackagePath(const std::string& rel, bool withProtocol) const {
    if (Android()) return "jar:file://" + PackageLocation().string() + "!/assets/" + rel;
    return (withProtocol ? "file://" : "") + PackageLocation().string() + "/" + rel;
  }
};

TEST_P(LookupTest, DocumentCopyWinsOnlyWhenDocumentsAreSearched) {
  struct Case {
    std::string url;
    bool useDocFiles, containDocFiles;
    Type type;
    bool inDocument;
  };
  // Either flag alone is enough to search the documents. With neither, a file that exists just
  // there is Invalid, and with documents searched a file missing from them still falls through to
  // the package.
  const Case cases[] = {
      {"both.txt", true, false, Type::InDocument, true},
      {"both.txt", false, true, Type::InDocument, true},
      {"both.txt", false, false, Type::InApp, false},
      {"doc-only.txt", false, false, Type::Invalid, false},
      {"doc-only.txt", false, true, Type::InDocument, true},
      {"version.txt", true, false, Type::InApp, false},
      {"missing.txt", true, true, Type::Invalid, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url + (c.useDocFiles ? " use" : "") + (c.containDocFiles ? " contain" : ""));
    KResourceModule::UseDocFiles = c.useDocFiles;
    std::optional<std::string> fullPath;
    EXPECT_EQ(KResourceModule::GetResourceFullPath(c.url, false, fullPath, c.containDocFiles), c.type);
    // An unsuccessful lookup leaves the path without a value, not with an empty string.
    if (c.type == Type::Invalid)
      EXPECT_FALSE(fullPath.has_value());
    else if (c.inDocument)
      EXPECT_EQ(fullPath, Documents().string() + "/" + c.url);
    else
      EXPECT_EQ(fullPath, PackagePath(c.url, false));
  }
}

TEST_P(LookupTest, ProtocolFormsAndTheShortLookup) {
  std::optional<std::string> fullPath;
  ASSERT_EQ(KResourceModule::GetResourceFullPath("version.txt", true, fullPath, false), Type::InApp);
  EXPECT_EQ(fullPath, PackagePath("version.txt", true));
  // The last argument is false and the test sets no flag, so this result relies on UseDocFiles
  // being on as the fixture leaves it.
  ASSERT_EQ(KResourceModule::GetResourceFullPath("both.txt", true, fullPath, false), Type::InDocument);
  EXPECT_EQ(fullPath, "file://" + Documents().string() + "/both.txt");

  // The short form has no result type to return, so a miss gives "" and logs a warning.
  EXPECT_EQ(KResourceModule::GetResourceFullPath("missing.txt"), "");
  EXPECT_EQ(CountLines(LogType::Warning, "[Not Found] StreamingAssetsPath Url Resource: missing.txt"), 1);
}

TEST_P(LookupTest, PathsLeavingTheirRootAreNotFound) {
  // A real file outside the documents folder makes sure the lookup fails because of the path and
  // not because nothing is there.
  WriteDocument("../outside.txt", "outside");
  // Covers a direct parent step, one hidden behind a folder, an absolute path to an existing
  // document, and a backslash.
  const std::string urls[] = {"../outside.txt", "dir/../../outside.txt", (Documents() / "both.txt").string(),
                              "..\\outside.txt"};
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    platform::Console().ClearEntries();
    std::optional<std::string> fullPath;
    EXPECT_EQ(KResourceModule::GetResourceFullPath(url, false, fullPath, true), Type::Invalid);
    // Checked before the two package calls below, so it counts the lookup's own error.
    EXPECT_EQ(CountLines(LogType::Error, "Resource path leaves its root: " + url), 1);
    EXPECT_FALSE(KResourceModule::IsStreamingAssetsExists(url));
    EXPECT_THROW(KResourceModule::LoadSyncFromStreamingAssets(url), ResourceError);
  }
  // An empty name is reported as the lookup's own error and found nowhere, not as the folder.
  std::optional<std::string> fullPath;
  // Joined to a root, an empty name would point at the root folder itself, so it must be turned
  // down first.
  EXPECT_EQ(KResourceModule::GetResourceFullPath("", false, fullPath, true), Type::Invalid);
  EXPECT_EQ(CountLines(LogType::Error, "尝试获取一个空的资源路径！"), 1);
  // Folders are not files.
  EXPECT_EQ(KResourceModule::GetResourceFullPath("dir", false, fullPath, true), Type::Invalid);
}

TEST_P(LookupTest, PackageReads) {
  EXPECT_EQ(util::ToText(KResourceModule::LoadSyncFromStreamingAssets("dir/inner.txt")), "x");
  // An empty file is a valid read with no bytes, unlike a missing one, which throws.
  EXPECT_TRUE(KResourceModule::LoadSyncFromStreamingAssets("empty.bin").empty());
  platform::Console().ClearEntries();
  try {
    KResourceModule::LoadSyncFromStreamingAssets("missing.txt");
    FAIL() << "no error";
  } catch (const ResourceError& e) {
    EXPECT_STREQ(e.what(), "Not exist StreamingAssets path: missing.txt");
  }
  EXPECT_TRUE(platform::Console().Entries().empty());  // nothing logged first
}

// The profile's name becomes the suffix of each test name, so a failure shows which package form
// it came from.
INSTANTIATE_TEST_SUITE_P(Profiles, LookupTest, ::testing::ValuesIn(testing::PackageProfiles()),
                         [](const auto& info) { return info.param.name; });

class PlainFileTest : public testing::ResourceTest {};

TEST_F(PlainFileTest, ReadAllBytes) {
  StartEngine(RuntimePlatform::OSXPlayer, "/app", (temp() / "package").string());
  WriteDocument("zero.bin", "");
  // The length is given because the data begins with a zero byte, which would otherwise end the
  // string at once.
  WriteDocument("data.bin", std::string("\0\xff", 2));
  EXPECT_TRUE(KResourceModule::ReadAllBytes((Documents() / "zero.bin").string()).empty());
  EXPECT_EQ(util::ToText(KResourceModule::ReadAllBytes((Documents() / "data.bin").string())),
            std::string("\0\xff", 2));
  const std::string missing = (Documents() / "missing.bin").string();
  // A missing plain file is logged and also thrown, unlike a missing package file, which throws
  // without logging.
  EXPECT_THROW(KResourceModule::ReadAllBytes(missing), util::FileNotFoundError);
  EXPECT_EQ(CountLines(LogType::Error, "ReadAllBytes file not found: " + missing), 1);
}

TEST_F(PlainFileTest, AndroidAsksTheJavaHelper) {
  PackageSpec packageSpec;
  packageSpec.files = {{"both.txt", "package"}};
  // Relies on the first profile being an Android one; reordering the list would leave no Java
  // calls to check.
  Boot(BuildPackage(packageSpec), testing::PackageProfiles()[0]);
  // Drops the calls made while booting, so that the two counted below belong to this one read.
  platform::Trace().Clear();
  KResourceModule::LoadSyncFromStreamingAssets("both.txt");
  const std::string helper = "java:static " + std::string(platform::kPackageAssetsClass);
  const auto javaCalls = platform::Trace().Texts("java");
  // One read makes two calls, the existence check first and then the bytes. The text after each
  // name is the Java signature: a string in, and a boolean or byte array out.
  ASSERT_EQ(javaCalls.size(), 2u);
  EXPECT_EQ(javaCalls[0], helper + ".isAssetExists(Ljava/lang/String;)Z(\"both.txt\")");
  EXPECT_EQ(javaCalls[1], helper + ".getAssetBytes(Ljava/lang/String;)[B(\"both.txt\")");
}

TEST_F(PlainFileTest, MissingJavaHelperClass) {
  PackageSpec packageSpec;
  Boot(BuildPackage(packageSpec), testing::PackageProfiles()[0]);
  // Removing the helper after the boot makes the next package question fail, and it must raise an
  // error instead of answering "not there".
  platform::RemovePackageAssets();
  try {
    KResourceModule::IsStreamingAssetsExists("version.txt");
    FAIL() << "no error";
  } catch (const ResourceError& e) {
    EXPECT_STREQ(
        e.what(),
        "[KFrameAndroidPlugin]Error on Android Plugin. Check if Zentharo.Android.jar file exist in your "
        "Plugins/Android/libs? Zentharo DLL mode also not support.");
  }
  // Once the helper is there, the handle is made and the answer is the helper's.
  platform::InstallPackageAssets(PackageLocation());
  // The earlier failure is not remembered: the helper is looked for again on this call.
  EXPECT_TRUE(KFrameAndroidPlugin::IsAssetExists("version.txt"));
  EXPECT_EQ(KFrameAndroidPlugin::GetAssetString("version.txt"), "1.0.0");
}

}  // namespace
}  // namespace zt::resources
