/*
 * Connects the service layers to the boot, Lua and UI classes above them by filling their hook
 * objects, so those layers can call upward without naming these classes. Script binding
 * registrations are appended to the Lua environment's set-up list, while the hooks set directly
 * here are plain assignments. The lambdas capture nothing and reach their targets only when
 * called, so Main need not exist yet when they are installed.
 */
#include "boot/service_hooks.hpp"

#include "boot/lua_behaviour.hpp"
#include "boot/main.hpp"
#include "boot/xlua_event.hpp"
#include "logging/hooks.hpp"
#include "lua/hooks.hpp"
#include "lua/lua_module.hpp"
#include "net/hooks.hpp"
#include "net/lua_bindings.hpp"
#include "net/socket_client.hpp"
#include "resources/hooks.hpp"
#include "resources/lua_bindings.hpp"
#include "resources/res_mgr.hpp"
#include "ui/fui_utils.hpp"
#include "update/hooks.hpp"
#include "update/hooks_install.hpp"
#include "update/hot_update_flows.hpp"
#include "util/bundle_offset.hpp"
#include "util/bytes.hpp"
#include "util/device_bindings.hpp"
#include "util/hooks.hpp"
#include "util/scene_bindings.hpp"

namespace zt::boot {

void InstallServiceHooks() {
  auto& setup = lua::Hooks().environmentSetup;
  for (auto* registration :
       {&util::RegisterBundleOffsetBindings, &util::RegisterDeviceBindings, &util::RegisterSceneBindings,
        &resources::RegisterResourcesBindings, &net::RegisterNetBindings})
    setup.emplace_back(registration);

  // The crash-reporter set-up reads the version files and the player context.
  auto& logging = logging::Hooks();
  // A file that could not be loaded stays an empty optional, so the caller can tell it from a file
  // that exists but holds no bytes, which arrives as an empty string.
  logging.loadFileBytes = [](const std::string& relPath, bool containDocFiles) -> std::optional<std::string> {
    std::optional<util::Bytes> bytes = resources::ResMgr::LoadFileBytes(relPath, containDocFiles);
    if (!bytes) return std::nullopt;
    return util::ToText(*bytes);
  };
  logging.loadInAppFileBytes = [](const std::string& relPath) {
    return util::ToText(resources::ResMgr::LoadInAppFileBytes(relPath));
  };
  logging.getData = [](const std::string& key) { return Main::GetData(key); };

  net::Hooks().importModule = [](const std::string& luaPath) {
    return lua::LuaModule::Instance().Import(luaPath);
  };
  // The timed bundle release runs on the Lua-driven components' clock.
  resources::Hooks().releaseClock = [] { return LuaBehaviour::currentTimer; };

  auto& device = util::DeviceUtilHooks();
  device.callLuaEvent = [](const std::string& eventName, const std::string& argument) {
    XLuaEvent::CallEvent(eventName, argument);
  };
  device.closeSocket = [] { net::SocketClient::CloseSocket(true); };

  update::Hooks().quitGame = &ui::FUIUtils::QuitGame;
  update::InstallHooks();
  // Main is looked up when the update finishes, not now; with no live Main the call does nothing.
  update::FlowHooks().finishHotUpdate = [] {
    if (Main* main = Main::Instance.Get()) main->FinishHotUpdate();
  };
}

}  // namespace zt::boot
