#include "boot_fixture.hpp"

#include <filesystem>

#include "boot/boot_testing.hpp"
#include "boot/main.hpp"
#include "boot/start_game.hpp"
#include "boot/version_check.hpp"
#include "lua/hooks.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/java/android_player.hpp"
#include "platform/java/package_assets.hpp"
#include "platform/ui/g_root.hpp"
#include "resources/k_resource_module.hpp"
#include "resources/package_builder.hpp"
#include "resources/res_mgr.hpp"
#include "update/check/gate_config.hpp"

namespace zt::boot {

BootTest::BootTest() {
  // A copy of the example package (its configuration, version files, manifest and built-in
  // resources) read through the package helper, and a headless Android player for the SDK's calls
  // (funnel reports among them).
  ResetProcessState();
  std::filesystem::copy(std::filesystem::path(ZT_SOURCE_DIR) / "examples" / "package",
                        temp().Path() / "package", std::filesystem::copy_options::recursive);
  platform::InstallPackageAssets(temp().Path() / "package");
  WriteScript("init.lua", "-- an entry module that starts nothing\n");
  platform::InstallAndroidPlayer();
  InstallHooks(temp().Path() / "package");
  // Scripts required before any start (StartGame installs the plain lookup again): the path roots
  // the lookup reads through, built as the start builds them.
  lua::Hooks().getLuaFile = [](const std::string& relPath) {
    PrepareResources();
    return resources::ResMgr::GetLuaFile(relPath);
  };
  // The version check answers "no update" at once, without a gate server.
  CheckUpdateCall() = [] {
    if (Main* main = Main::Instance.Get()) main->GotoGame();
  };
  lua::LuaModule::ReCreate();
  update::GateConfig::GetStage();
  update::GateConfig::Stage = "Develop";
  // A root without a design size: its size is the screen's.
  platform::GRoot::inst().SetContentScaleFactor(0, 0, platform::ScreenMatchMode::MatchWidthOrHeight);
  platform::Trace().Clear();
  platform::Console().ClearEntries();
}

BootTest::~BootTest() {
  // Objects still alive are destroyed with the engine, after this; their Lua hooks still run.
  ResetProcessState();
}

void BootTest::PrepareResources() {
  if (resources::KResourceModule::HasInstance()) return;
  resources::KResourceModule::Instance(false);
  resources::ResMgr::SetFileSearchStrategy();
  resources::ResMgr::PreloadManifest();
}

void BootTest::WriteScript(const std::string& relPath, const std::string& code) {
  // The plain source is kept next to the package; the game reads the script bundles, so they are
  // packed again from every source written so far.
  temp().Write("package/Lua/" + relPath, code);
  PackBundles();
}

void BootTest::WriteContent(std::vector<resources::SourceAsset> assets) {
  content_ = std::move(assets);
  PackBundles();
}

void BootTest::PackBundles() {
  const std::filesystem::path package = temp().Path() / "package";
  resources::PackageSpec packageSpec;
  packageSpec.version = temp().Read("package/version.txt");
  packageSpec.stage = temp().Read("package/stage");
  packageSpec.scripts = resources::ReadScripts(package / "Lua");
  packageSpec.assets = content_;
  const resources::PackageTree tree = resources::BuildPackage(packageSpec);
  std::filesystem::remove_all(package / "Bundles");
  for (const auto& [file, content] : tree.files)
    if (file.starts_with("Bundles/")) temp().Write("package/" + file, content);
}

void BootTest::RunLua(const std::string& code) {
  lua::Run(lua::LuaModule::Instance().L(), code, "=test");
}

std::vector<std::string> BootTest::ConsoleMessages() {
  std::vector<std::string> out;
  for (const auto& entry : platform::Console().Entries()) out.push_back(entry.message);
  return out;
}

}  // namespace zt::boot
