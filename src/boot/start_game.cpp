#include "boot/start_game.hpp"

#include "boot/lua_bindings.hpp"
#include "boot/service_hooks.hpp"
#include "logging/lua_bindings.hpp"
#include "lua/hooks.hpp"
#include "lua/lua_module.hpp"
#include "net/network_manager.hpp"
#include "resources/res_mgr.hpp"
#include "update/hooks.hpp"
#include "util/hooks.hpp"
#include "util/lua_bindings.hpp"

namespace zt::boot {

void InstallHooks(const std::filesystem::path& /*packageRoot*/, RunObserver observer) {
  // Scripts come from the script bundles, so a hot update's documents override the package.
  lua::Hooks().getLuaFile = [](const std::string& relPath) { return resources::ResMgr::GetLuaFile(relPath); };
  lua::Hooks().environmentSetup = {
      &logging::RegisterLogBindings,
      &util::RegisterUtilBindings,
      &RegisterBootBindings,
  };
  InstallServiceHooks();
  update::Hooks().gotoGame = [] {
    if (Main* main = Main::Instance.Get()) main->GotoGame();
  };
  update::Hooks().bootComponent = []() -> platform::Component* { return Main::Instance.Get(); };
  update::Hooks().downloadsInstalled = std::move(observer.downloadsInstalled);
  util::Hooks().importModule = [](lua_State* L, const std::string& luaPath) {
    auto& module = lua::LuaModule::Instance();
    // Another state (a tool's own) imports through its own require.
    if (lua::StateLife::Of(L)->Main() != module.L()) return util::RequireModule(L, luaPath);
    return module.Import(luaPath);
  };
}

platform::Handle<Main> StartGame(platform::Engine& engine, const std::filesystem::path& packageRoot,
                                 RunObserver observer) {
  InstallHooks(packageRoot, std::move(observer));
  // The boot scene's network manager: the first funnel report and the gate request go through it.
  if (!net::NetworkManager::Instance) {
    auto network = engine.GetScene().CreateObject("NetworkManager");
    network->AddComponent<net::NetworkManager>();
    platform::DontDestroyOnLoad(network);
  }
  auto boot = engine.GetScene().CreateObject("Main");
  return boot->AddComponent<Main>();
}

}  // namespace zt::boot
