#include "boot/lua_game.hpp"

#include <exception>
#include <string>
#include <string_view>

#include "boot/boot_trace.hpp"
#include "boot/resource_access.hpp"
#include "logging/log.hpp"
#include "lua/lua_module.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/scene.hpp"

namespace zt::boot {

void LuaGame::Awake() {
  instance_ = platform::HandleOf(this);
  platform::DontDestroyOnLoad(Owner());
  AddComponents();
  RecordStep("LuaModule.CallScript", "Init");
  // An error of the entry module leaves this step here; the steps above have run. The engine logs
  // it and the run goes on, but a game that never started must not end as a clean run.
  try {
    lua::LuaModule::Instance().CallScript("Init");
  } catch (const std::exception& error) {
    const std::string_view text = error.what();
    platform::Application::FailAtEnd("the Lua entry module Init failed: " +
                                     std::string(text.substr(0, text.find('\n'))));
    throw;
  }
  logging::Log::Warning("重新初始化 init");
}

void LuaGame::AddComponents() {
  lua::LuaModule::Instance();
  if (atlasSubscription_ == 0) {
    platform::Handle<LuaGame> self = platform::HandleOf(this);
    atlasSubscription_ = SpriteAtlasRequests::Subscribe(
        [self](const std::string& atlasName, const SpriteAtlasRequests::Callback& callback) {
          if (LuaGame* game = self.Get()) game->OnAtlasRequested(atlasName, callback);
        });
  }
  PreloadManifest();
}

void LuaGame::OnAtlasRequested(const std::string& atlasName, const SpriteAtlasRequests::Callback& callback) {
  auto atlas = GetSpriteAtlas("atlas/" + atlasName, "");
  if (callback) callback(std::move(atlas));
}

void LuaGame::OnDestroy() {
  if (atlasSubscription_ != 0) SpriteAtlasRequests::Unsubscribe(atlasSubscription_);
  atlasSubscription_ = 0;
}

}  // namespace zt::boot
