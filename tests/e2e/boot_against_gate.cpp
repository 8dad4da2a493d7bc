/*
 * Prepares a package in a temporary folder, starts the game on it and steps frames until a
 * condition holds. The constructor lays out files and installs the platform parts; a test may then
 * change them with Configure, Install or AddManifest, and calls Boot before RunUntil. Results are
 * read back from the recorded activity calls, the UI root and the console. Much of this state
 * belongs to the process, so it is reset both before and after each test.
 */
#include "boot_against_gate.hpp"

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "boot/boot_testing.hpp"
#include "boot/lua_game.hpp"
#include "boot/start_game.hpp"
#include "lua/hooks.hpp"
#include "lua/lua_module.hpp"
#include "platform/core/log_console.hpp"
#include "platform/device/system_info.hpp"
#include "platform/java/android_player.hpp"
#include "platform/java/package_assets.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/web/web_client.hpp"
#include "resources/package_builder.hpp"
#include "sdk/java_calls.hpp"
#include "update/loading/hot_update_views.hpp"
#include "util/file_ops.hpp"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;

// The package's script bundles as they are without scripts: the hot-update road's file lists are
// written against these names.
void WriteScriptlessBundles(const TempDir& temp) {
  resources::PackageSpec packageSpec;
  packageSpec.version = "1.0.0";
  packageSpec.stage = "Develop";
  const resources::PackageTree tree = resources::BuildPackage(packageSpec);
  // The copied bundles go first, so none of them stays beside the ones written below.
  fs::remove_all(temp.Path() / "package" / "Bundles");
  for (const auto& [file, content] : tree.files)
    if (file.starts_with("Bundles/")) temp.Write("package/" + file, content);
}

// Scripts as the plain sources the tests write into "<package>/Lua/".
void ReadScriptsFromPackageFolder(const fs::path& package) {
  // The hook outlives this call, so it keeps its own copy of the folder path. A path that is not a
  // package path, or that names no file, yields empty bytes. The error_code form makes a failed
  // file check count as "no file" where the other form would throw.
  lua::Hooks().getLuaFile = [root = package / "Lua"](const std::string& relPath) {
    util::Bytes bytes;
    std::error_code ec;
    if (platform::IsPackagePath(relPath) && fs::is_regular_file(root / relPath, ec))
      bytes = util::ReadFileBytes(root / relPath);
    return bytes;
  };
}

// Wraps everything after the first space in brackets and parses it as a JSON array, so commas and
// quotes inside a text are handled. For `f(x) "a", "b"` and index 1 it parses ["a", "b"] and
// returns b. A missing space, bad JSON, an index past the end or a non-string argument returns an
// empty string.
std::string ActivityCallArgument(const std::string& call, std::size_t index) {
  // `name(signature) "a", "b"`: the texts are JSON strings separated by ", ".
  std::size_t at = call.find(' ');
  if (at == std::string::npos) return {};
  // The last argument turns parse exceptions off: bad text gives a discarded value, which the
  // is_array check then turns away.
  nlohmann::json args = nlohmann::json::parse("[" + call.substr(at + 1) + "]", nullptr, false);
  if (!args.is_array() || index >= args.size() || !args[index].is_string()) return {};
  return args[index].get<std::string>();
}

}  // namespace

BootAgainstGateTest::BootAgainstGateTest() {
  boot::ResetProcessState();
  // Has to come before the writes below, since overwriting would put the example's own files back
  // over them.
  fs::copy(fs::path(ZT_SOURCE_DIR) / "examples/package", temp().Path() / "package",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  WriteScriptlessBundles(temp());
  // Tips of our own, so the dialog's text is known here.
  WritePackage("Resources/configI18nLoadingtips.json",
               R"([{"id": "check_version", "en": "Checking the version"},
                   {"id": "login_failed", "en": "No connection. "}])");
  // The counter starts from nil, hence the `or 0`, and tells a second run of the script from the
  // first.
  WritePackage("Lua/init.lua", "e2eInitRuns = (e2eInitRuns or 0) + 1\nprint('e2e: Init ran')\n");
  Configure("Develop", {&gate});
  platform::SystemInfo::State().systemLanguage = platform::SystemLanguage::English;
  platform::InstallAndroidPlayer();
  platform::InstallPackageAssets(temp().Path() / "package");
  // Done last, so entries recorded during the setup are gone when the test body starts.
  platform::Trace().Clear();
}

BootAgainstGateTest::~BootAgainstGateTest() {
  gate.checkUpdate.CancelDelays();
  // Transfers still running end with the engine; nothing may answer into the next test.
  boot::ResetProcessState();
}

// Needs at least one gate, because front() on an empty vector is undefined. With a single gate, as
// in the constructor, BackupGates is an empty array. Both hot-update keys lead to the same content
// host.
void BootAgainstGateTest::Configure(const std::string& stage, const std::vector<const TestGate*>& gates) {
  nlohmann::ordered_json settings;
  settings["Gate"] = gates.front()->Url();
  nlohmann::ordered_json backups = nlohmann::ordered_json::array();
  for (std::size_t i = 1; i < gates.size(); ++i) backups.push_back(gates[i]->BackupEntry());
  settings["BackupGates"] = backups;
  settings["Hotupdate"] = content.Url();
  settings["WhiteHotupdate"] = content.Url();
  nlohmann::ordered_json root;
  root[stage] = settings;
  WritePackage("config.json", root.dump(2));
  WritePackage("stage", stage);
}

void BootAgainstGateTest::WritePackage(const std::string& relative, const std::string& content) const {
  temp().Write("package/" + relative, content);
}

void BootAgainstGateTest::WriteDocument(const std::string& relative, const std::string& content) const {
  temp().Write("persistent/" + relative, content);
}

void BootAgainstGateTest::Install(const std::string& installedVersion, const std::string& packageVersion) {
  WritePackage("version.txt", packageVersion);
  WriteDocument("version.txt", installedVersion);
  // Holds the package's version and not the installed one: Install("1.0.3", "1.0.0") writes 1.0.3
  // to the document version.txt and 1.0.0 here.
  WriteDocument("transfered_version.txt", packageVersion);
}

void BootAgainstGateTest::AddManifest(const std::string& version) {
  resources::PackageSpec packageSpec;
  packageSpec.version = version;
  const resources::PackageTree tree = resources::BuildPackage(packageSpec);
  // Just the manifest bundle is taken from the built tree, so the package's other files stay as
  // they are. at() throws if the tree has no such file.
  const std::string file = tree.BundlesFolder() + tree.manifestBundle;
  WritePackage(file, tree.files.at(file));
}

void BootAgainstGateTest::Boot() {
  boot::InstallHooks(temp().Path() / "package");
  lua::LuaModule::ReCreate();
  main = boot::StartGame(engine(), temp().Path() / "package");
  // Set last, so it replaces any script reader that the calls above put in place. No frame has
  // been stepped by this method yet.
  ReadScriptsFromPackageFolder(temp().Path() / "package");
}

// The condition is tested before the limits and before any stepping, so one that already holds
// returns true without a frame, and one met in the final frame still counts.
bool BootAgainstGateTest::RunUntil(const std::function<bool()>& done, double maxEngineSeconds,
                                   const std::function<void()>& everyFrame) {
  const double until = EngineTime() + maxEngineSeconds;
  // Engine time barely moves while a request is in flight: at 0.000005 s a frame, 20 s would take
  // four million frames. The wall clock ends a wait on a request that never finishes.
  const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (EngineTime() > until || std::chrono::steady_clock::now() > wallLimit) return false;
    const bool waitingOnNetwork = platform::WebClient::Instance().InFlight() > 0;
    Step(1, waitingOnNetwork ? kFrameSeconds / 10000 : kFrameSeconds);
    // Gives the transfer real time to progress, as the loop would otherwise spin through frames
    // faster than the network can answer.
    if (waitingOnNetwork) std::this_thread::sleep_for(std::chrono::microseconds(300));
    if (everyFrame) everyFrame();
  }
  return true;
}

double BootAgainstGateTest::EngineTime() {
  return engine().GetTime().UnscaledTime();
}

std::vector<std::string> BootAgainstGateTest::FunnelSteps() {
  std::vector<std::string> steps;
  for (const auto& call : ActivityCalls())
    if (call.starts_with("requestFireBaseEvent(")) steps.push_back(ActivityCallArgument(call, 0));
  return steps;
}

std::vector<std::string> BootAgainstGateTest::LoginProcessRecords() {
  std::vector<std::string> records;
  for (const auto& call : ActivityCalls())
    if (call.starts_with("trackEvent(") && ActivityCallArgument(call, 0) == "login_process")
      records.push_back(ActivityCallArgument(call, 1));
  return records;
}

// Looks at the root's direct children alone and returns the text of the first alert among them, so
// one nested deeper is not found.
std::string BootAgainstGateTest::FailureDialogText() {
  auto& root = platform::GRoot::inst();
  for (int i = 0; i < root.numChildren(); ++i)
    if (auto alert = std::dynamic_pointer_cast<update::HotUpdate::UI_Alert>(root.GetChildAt(i)))
      return alert->m_content->text();
  return {};
}

std::string BootAgainstGateTest::ConsoleText() {
  std::string text;
  for (const auto& entry : platform::Console().Entries()) text += entry.message + "\n";
  return text;
}

bool BootAgainstGateTest::GameEntered() {
  // Judged by whether a LuaGame instance exists, not by the counter in init.lua.
  return static_cast<bool>(boot::LuaGame::Instance());
}

}  // namespace zt::testing
