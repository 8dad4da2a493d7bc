/*
 * Connects the lower layers to the code above them by filling callback slots in each layer's
 * shared hooks object. Most slots hold small lambdas that look up their target when called, so
 * they can be installed before the boot component or the game component exists and they follow
 * later changes. Running an installer again overwrites its slots. Some installers also fill slots
 * belonging to another layer, which matters when one is run alone.
 */
#include "boot/hook_installers.hpp"

#include <optional>
#include <string>
#include <utility>

#include "audio/hooks.hpp"
#include "audio/lua_bindings.hpp"
#include "boot/lua_behaviour.hpp"
#include "boot/lua_bindings.hpp"
#include "boot/lua_game.hpp"
#include "boot/main.hpp"
#include "boot/xlua_event.hpp"
#include "camera/lua_bindings.hpp"
#include "gpuskinning/component_builders.hpp"
#include "gpuskinning/lua_bindings.hpp"
#include "logging/hooks.hpp"
#include "logging/lua_bindings.hpp"
#include "lua/hooks.hpp"
#include "lua/lua_module.hpp"
#include "net/hooks.hpp"
#include "net/lua_bindings.hpp"
#include "net/socket_client.hpp"
#include "platform/audio/audio_builders.hpp"
#include "platform/physics/physics_builders.hpp"
#include "platform/render/render_builders.hpp"
#include "platform/scene/component_builders.hpp"
#include "platform/ui/g_object.hpp"
#include "platform/ui/hooks.hpp"
#include "platform/ui/ui_builders.hpp"
#include "platform/vcam/vcam_builders.hpp"
#include "platform/video/video_builders.hpp"
#include "resources/hooks.hpp"
#include "resources/lua_bindings.hpp"
#include "resources/res_mgr.hpp"
#include "sdk/hooks.hpp"
#include "sdk/init_sdk.hpp"
#include "sdk/lua_bindings.hpp"
#include "ui/fui_utils.hpp"
#include "ui/hooks.hpp"
#include "ui/lua_bindings.hpp"
#include "ui/ui_screen_shot.hpp"
#include "update/check/gate_config.hpp"
#include "update/funnel/loss_track.hpp"
#include "update/hooks.hpp"
#include "update/lua_bindings.hpp"
#include "update/versions/downloader_bindings.hpp"
#include "update/versions/version.hpp"
#include "update/versions/version_files.hpp"
#include "util/bundle_offset.hpp"
#include "util/bytes.hpp"
#include "util/device_bindings.hpp"
#include "util/hooks.hpp"
#include "util/lua_bindings.hpp"
#include "util/scene_bindings.hpp"
#include "worldmap/component_builders.hpp"
#include "worldmap/lua_bindings.hpp"

namespace zt::boot {

using update::GateConfig;

void InstallLuaHooks() {
  auto& hooks = lua::Hooks();
  hooks.getLuaFile = [](const std::string& relPath) { return resources::ResMgr::GetLuaFile(relPath); };
  // Order matters where one binding builds on another's types: the audio bindings need the
  // AudioClip type from the resources bindings, so resources comes before audio. Assigning the
  // whole list, not appending to it, keeps a repeated call from registering a binding twice.
  hooks.environmentSetup = {
      &logging::RegisterLogBindings,
      &util::RegisterUtilBindings,
      &RegisterBootBindings,
      &util::RegisterBundleOffsetBindings,
      &util::RegisterDeviceBindings,
      &util::RegisterSceneBindings,
      &resources::RegisterResourcesBindings,
      &net::RegisterNetBindings,
      &sdk::RegisterSdkBindings,
      &camera::RegisterCameraBindings,
      &update::RegisterUpdateBindings,
      &update::RegisterDownloaderBindings,
      &ui::RegisterUiBindings,
      &audio::RegisterAudioBindings,
      &gpuskinning::RegisterGpuSkinningBindings,
      &worldmap::RegisterWorldmapBindings,
  };
}

void InstallLoggingHooks() {
  auto& hooks = logging::Hooks();
  hooks.stage = [] { return GateConfig::GetStage(); };
  // A file that cannot be loaded stays distinct from an empty one: the first gives nullopt, the
  // second an empty string. The bytes are converted to text because the logging layer's slot deals
  // in strings.
  hooks.loadFileBytes = [](const std::string& relPath, bool containDocFiles) -> std::optional<std::string> {
    std::optional<util::Bytes> bytes = resources::ResMgr::LoadFileBytes(relPath, containDocFiles);
    if (!bytes) return std::nullopt;
    return util::ToText(*bytes);
  };
  hooks.loadInAppFileBytes = [](const std::string& relPath) {
    return util::ToText(resources::ResMgr::LoadInAppFileBytes(relPath));
  };
  hooks.getData = [](const std::string& key) { return Main::GetData(key); };
}

void InstallUtilHooks() {
  util::Hooks().importModule = [](lua_State* L, const std::string& luaPath) {
    auto& module = lua::LuaModule::Instance();
    // Another state (a tool's own) imports through its own require.
    if (lua::StateLife::Of(L)->Main() != module.L()) return util::RequireModule(L, luaPath);
    return module.Import(luaPath);
  };
  // The device utilities have a separate hooks object. Its screenShot slot is filled by
  // InstallUiHooks, so running this installer alone leaves that slot as it was.
  auto& device = util::DeviceUtilHooks();
  device.sdkStage = [] { return sdk::InitSdk::Stage; };
  device.callLuaEvent = [](const std::string& eventName, const std::string& argument) {
    XLuaEvent::CallEvent(eventName, argument);
  };
  device.closeSocket = [] { net::SocketClient::CloseSocket(true); };
}

void InstallNetHooks() {
  net::Hooks().importModule = [](const std::string& luaPath) {
    return lua::LuaModule::Instance().Import(luaPath);
  };
}

void InstallResourcesHooks() {
  auto& hooks = resources::Hooks();
  // The timed bundle release runs on the Lua-driven components' clock.
  hooks.releaseClock = [] { return LuaBehaviour::currentTimer; };
  // The version is fetched on each call, so the answer is not frozen at the value it had during
  // installation.
  hooks.getLocalVersion = [] { return update::Version::GetLocalVersion()->String; };
  hooks.cleanHotUpdateStatus = [] { update::VersionFiles::CleanHotUpdateStatus(); };
  hooks.lossTrackAddEvent = [](const std::string& category, const std::string& stepId,
                               const std::string& stepValue) {
    update::LossTrack::AddEvent(category, stepId, stepValue);
  };
  hooks.dropDocumentVersionEntry = [](const std::string& relPath) {
    update::VersionFiles::DropLocalVersionListEntry(relPath);
  };
}

void InstallSdkHooks() {
  auto& hooks = sdk::Hooks();
  // These gate values are read at the time of the call, so the SDK layer gets the current
  // configuration even if this ran before it was loaded.
  hooks.gateStage = [] { return GateConfig::GetStage(); };
  hooks.gameIdAndroid = [] { return GateConfig::GameID_Android(); };
  hooks.country = [] { return GateConfig::GetCountry(); };
  hooks.gateUrl = [] { return GateConfig::GateUrl(); };
  hooks.configValue = [](std::string_view key) { return GateConfig::GetValue(key); };
}

void InstallUpdateHooks(RunObserver observer) {
  auto& hooks = update::Hooks();
  // The boot component is looked up on each call because a restart or teardown can leave the
  // handle empty; the request is then dropped without an error.
  hooks.gotoGame = [] {
    if (Main* main = Main::Instance.Get()) main->GotoGame();
  };
  // Gives null while no boot component exists, so a caller has to check the result.
  hooks.bootComponent = []() -> platform::Component* { return Main::Instance.Get(); };
  hooks.quitGame = &ui::FUIUtils::QuitGame;
  // Calling the installer without an observer replaces an earlier listener with the default
  // observer's.
  hooks.downloadsInstalled = std::move(observer.downloadsInstalled);
  update::FlowHooks().finishHotUpdate = [] {
    if (Main* main = Main::Instance.Get()) main->FinishHotUpdate();
  };
}

void InstallUiHooks() {
  auto& hooks = ui::Hooks();
  hooks.stopGameService = [] {
    if (Main* main = Main::Instance.Get()) main->StopGameService();
  };
  // Goes through the logging hook on each call instead of copying it, so a clock substituted there
  // later also reaches the UI.
  hooks.localNow = [] { return logging::Hooks().localNow(); };
  platform::UiHooks().stageCameraCreated = &ui::AddScreenShotToStageCamera;
  // The utility layer passes the object on as a plain Lua reference; it is turned into a GObject
  // here, where the UI type is known.
  util::DeviceUtilHooks().screenShot = [](std::int64_t roleId, const lua::Ref& gObject) {
    return ui::StageScreenShot(roleId, gObject.As<std::shared_ptr<platform::GObject>>());
  };
}

void InstallAudioHooks() {
  // Null until the game bootstrap component exists, so audio routines have no host before then.
  audio::Hooks().routineHost = []() -> platform::Component* { return LuaGame::Instance().Get(); };
}

void InstallComponentBuilders() {
  auto& builders = platform::ComponentBuilders::Shared();
  // The builders object is shared by the process, so it is emptied before the folders add theirs;
  // otherwise a second call would add to the earlier set.
  builders.Clear();
  platform::AddSceneComponentBuilders(builders);
  platform::AddPhysicsComponentBuilders(builders);
  platform::AddVcamComponentBuilders(builders);
  platform::AddAudioComponentBuilders(builders);
  platform::AddVideoComponentBuilders(builders);
  platform::AddUiComponentBuilders(builders);
  platform::AddRenderComponentBuilders(builders);
  gpuskinning::AddGpuSkinningComponentBuilders(builders);
  worldmap::AddWorldmapComponentBuilders(builders);
}

}  // namespace zt::boot
