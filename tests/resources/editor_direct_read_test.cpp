// The editor reads bundles straight from the project's streaming folder; those reads refuse a
// name that would leave it, as every other read does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/assets/asset_types.hpp"
#include "platform/assets/builder.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/res_mgr.hpp"
#include "resources/resource_fixture.hpp"
#include "util/bundle_offset.hpp"
#include "util/bytes.hpp"

namespace zt::resources {
namespace {

using platform::LogType;

class EditorDirectRead : public testing::ResourceTest {
 protected:
  void StartEditor() {
    const auto assets = temp().Path() / "project" / "Assets";
    streaming = assets / "StreamingAssets";
    StartEngine(platform::RuntimePlatform::OSXEditor, assets.string(), streaming.string());
    KResourceModule::Instance(false);
    ASSERT_TRUE(ResMgr::IsReadDirect());
  }

  // A bundle holding the text asset "note" at `file`, with the offset prefix of `name`.
  static void WriteBundle(const std::filesystem::path& file, const std::string& name) {
    platform::BundleWriter writer(name);
    writer.Add("note", platform::TextAsset("note", "secret"));
    writer.Write(file, util::ToText(util::BundleOffset::NameBytes(name)));
  }

  // A name that climbs from the bundles folder to the project's Assets folder, then to `file`.
  static std::string Climbing(const std::string& file) {
    std::string up = "../";  // out of StreamingAssets
    for (char c : KResourceModule::BundlesPathRelative())
      if (c == '/') up += "../";
    return up + file;
  }

  std::filesystem::path streaming;
};

TEST_F(EditorDirectRead, BundleNamesThatLeaveTheStreamingFolderAreNotRead) {
  StartEditor();
  WriteBundle(streaming / KResourceModule::BundlesPathRelative() / "inside", "inside");
  const std::string climbing = Climbing("secret");
  WriteBundle(streaming.parent_path() / "secret", climbing);

  auto inside = ResMgr::LoadBundleFromFile("inside", false);
  ASSERT_NE(inside, nullptr);
  EXPECT_NE(inside->LoadAsset<platform::TextAsset>("note"), nullptr);
  inside->Unload(true);

  platform::Console().ClearEntries();
  EXPECT_EQ(ResMgr::LoadBundleFromFile(climbing, false), nullptr);
  EXPECT_EQ(CountLines(LogType::Error, "Resource path leaves its root: " + climbing), 1);
  EXPECT_EQ(CountLines(LogType::Error, "LoadBundleFromFile failed, file not exists!, relPath: " + climbing),
            1);
}

TEST_F(EditorDirectRead, DynamicBundleNamesThatLeaveTheStreamingFolderAreNotRead) {
  // A manifest loaded in a player, then the editor: the direct read of "dynamicres/" bundles.
  PackageSpec content = testing::SmallContent();
  const testing::Profile player = testing::PackageProfiles().back();
  content.platformName = player.folder;
  Boot(BuildPackage(content), player);
  ResMgr::SetFileSearchStrategy();
  ResMgr::PreloadManifest();
  StartEditor();
  platform::Console().ClearEntries();
  const std::string climbing = "dynamicres/../../../../../../../../secret";
  EXPECT_EQ(ResMgr::LoadBundleSync(climbing, false), nullptr);
  EXPECT_EQ(CountLines(LogType::Error, "Resource path leaves its root: " + climbing), 1);
}

}  // namespace
}  // namespace zt::resources
