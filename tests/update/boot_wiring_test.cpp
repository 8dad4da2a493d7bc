// The lower layers' calls up into the update layer and the SDK, as the boot's installers wire them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "boot/hook_installers.hpp"
#include "logging/hooks.hpp"
#include "lua/hooks.hpp"
#include "resources/hooks.hpp"
#include "sdk/hooks.hpp"
#include "sdk/init_sdk.hpp"
#include "update/versions/version_files.hpp"
#include "update_fixture.hpp"
#include "util/gzip.hpp"
#include "util/hooks.hpp"

namespace zt::update {
namespace {

class BootWiringTest : public testing::UpdateTest {};

TEST_F(BootWiringTest, LowerLayersReachTheGateConfigurationAndTheVersionFiles) {
  // The "stage" file names the section of config.json to read, so the gate address and game id
  // below are found only if both files agree on "ProductionRuBazar".
  WritePackage("stage", "ProductionRuBazar");
  WritePackage("config.json", R"({"ProductionRuBazar": {"Gate": "https://g", "GameID_Android": "gid"}})");
  WritePackage("version.txt", "1.4.0");
  // Lower than the package's 1.4.0 on purpose: the document version is expected to win because it
  // is present, not because it is newer.
  WriteDocument("version.txt", "1.3.7");
  WriteDocument("Bundles/Android/version_list", "list");
  // Differs from the package's stage, which shows that sdkStage reads this field while the logging
  // and gate hooks read the package.
  sdk::InitSdk::Stage = "Release";
  boot::InstallLuaHooks();
  boot::InstallLoggingHooks();
  boot::InstallUtilHooks();
  boot::InstallResourcesHooks();
  boot::InstallSdkHooks();  // over the fixture's own gate address

  EXPECT_EQ(logging::Hooks().stage(), "ProductionRuBazar");
  EXPECT_EQ(util::DeviceUtilHooks().sdkStage(), "Release");
  EXPECT_EQ(sdk::Hooks().gateStage(), "ProductionRuBazar");
  EXPECT_EQ(sdk::Hooks().gateUrl(), "https://g");
  EXPECT_EQ(sdk::Hooks().gameIdAndroid(), "gid");
  EXPECT_EQ(sdk::Hooks().country(), "BR");

  EXPECT_EQ(resources::Hooks().getLocalVersion(), "1.3.7");
  // Removes the downloaded state. The document list is gone and the local version falls back from
  // 1.3.7 to the package's 1.4.0.
  resources::Hooks().cleanHotUpdateStatus();
  EXPECT_FALSE(DocumentExists("Bundles/Android/version_list"));
  EXPECT_EQ(resources::Hooks().getLocalVersion(), "1.4.0");

  // Installing twice registers the script bindings once.
  const std::size_t registrars = lua::Hooks().environmentSetup.size();
  boot::InstallLuaHooks();
  EXPECT_EQ(lua::Hooks().environmentSetup.size(), registrars);
}

TEST_F(BootWiringTest, ADamagedDocumentBundleLeavesTheDocumentVersionList) {
  boot::InstallResourcesHooks();
  VersionFiles::SetLocalVersionList("Bundles/Android/a=1=1\nBundles/Android/b=2=2\n");
  // Drops one entry by name and rewrites the list, so the line for "b" must survive unchanged.
  resources::Hooks().dropDocumentVersionEntry("Bundles/Android/a");
  // The list is stored gzip-compressed, so it has to be unpacked before the text can be compared.
  std::string gz = ReadDocument("Bundles/Android/version_list");
  auto text = util::GzipDecompress({reinterpret_cast<const std::uint8_t*>(gz.data()), gz.size()});
  EXPECT_EQ(std::string(text.begin(), text.end()), "Bundles/Android/b=2=2\n");
}

TEST_F(BootWiringTest, TheManifestsFunnelEventReachesTheGate) {
  resources::Hooks().lossTrackAddEvent("PreloadManifest", "PreloadManifest", "path: x");
  // The report goes out while frames run, so the test has to wait for it. ASSERT stops here when
  // none arrives, since at(0) on an empty list would throw.
  ASSERT_TRUE(FramesUntilReports(1));
  const auto json = *gate.endpoint.Reports().at(0).json;
  EXPECT_EQ(json["event"], "PreloadManifest");
  EXPECT_EQ(json["key"], "PreloadManifest");
  EXPECT_EQ(json["value"], "path: x");
}

}  // namespace
}  // namespace zt::update
