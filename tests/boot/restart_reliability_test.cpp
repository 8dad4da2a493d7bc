// Fifty restarts in a row, each asked for by Lua from a running game: nothing the framework keeps
// (scene objects, components, bundles, Lua references, handlers, pending calls) grows from one
// restart to the next, and nothing keeps an old environment alive. Under the asan preset the
// leak checker also looks at the whole run when the process ends.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "boot/lua_behaviour.hpp"
#include "boot/main.hpp"
#include "boot/sprite_atlas_requests.hpp"
#include "lua/lua_module.hpp"
#include "platform/assets/asset_bundle.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/dotween.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/g_tween.hpp"
#include "platform/ui/n_texture.hpp"
#include "platform/ui/ui_package.hpp"
#include "resources/res_mgr.hpp"
#include "restart_fixture.hpp"
#include "ui/custom_gloader.hpp"
#include "ui/emoji_registry.hpp"
#include "ui/lua_peer.hpp"

namespace zt::boot {
namespace {

// A game that holds one of each kind of reference the teardown must release: a Lua-driven
// component destroyed with the boot object's, one destroyed with the registered ones, an event
// function, a LogErrorEvent subscriber, a registered component class with a peer, a shown window
// whose content carries a peer and two external images (one cached, one waiting), and an emoji.
// (Scene objects that a game makes stay in the scene: the teardown destroys components, not
// their objects, so this game makes none beside the UI's.)
constexpr const char* kGame = R"lua(
local main = Zentharo.Main.Instance
Zentharo.LuaBehaviour.AddLuaComponent(main.gameObject, "component")
Zentharo.LuaBehaviour.AddLuaComponent(main.gameObject, "other")
Zentharo.XLuaEvent.AddEvent("Tick", function() end)
Zentharo.Log.LogErrorEvent("+", function(message) end)
Zentharo.FUIUtils.SetExtension("ui://7j8fcjo5spare", Engine.UI.GButton, {Extend = function(o)
  return {ctor = function(c) end, OnExtendClose = function(c) end, OnDispose = function(c) end}
end})
Msg.EmojiMgr.getInstance():AddEmoji(128512, "Emoji", "x")
local window = Zentharo.FUIController.New("HotUpdate", "Alert", false)
window:Show()
)lua";

// Never answers itself: the test answers the cached image from C++, the other loader is still
// waiting at each teardown.
constexpr const char* kDynamicRes = R"lua(
local M = {}
function M.LuaGetTexture2D(url) end
return M
)lua";

constexpr const char* kAlert = R"lua(
local M = {}
M.__index = M
function M.New(window) return setmetatable({ window = window }, M) end
function M.OnInit(self)
  self.window.contentPane:SetLuaPeer({ OnDispose = function(c) end, owner = self })
  self.window.contentPane:GetChild("bg").url = "http://cdn.example/avatar.png"
  self.window.contentPane:GetChild("bgMask").url = "http://cdn.example/cached.png"
end
function M.OnOpen(...) end
return M
)lua";

constexpr const char* kComponent = R"lua(
local M = {}
M.__index = M
function M.New(component) return setmetatable({ component = component }, M) end
function M.Update(self) end
return M
)lua";

constexpr const char* kEmojiPackage = R"(<package id="em01" name="Emoji">
  <image id="i0" name="1f600" width="32" height="32"/>
</package>)";
constexpr const char* kCachedUrl = "http://cdn.example/cached.png";

using Census = std::map<std::string, long>;

class RestartReliabilityTest : public RestartTest {
 protected:
  // `designReferences`: the registry references that a fresh environment takes by design, before
  // any game code runs (the bound classes, the life token, the loader's searcher); they are
  // counted apart from the game's own.
  Census Take(int designReferences) {
    auto& scene = engine().GetScene();
    return {
        {"scene objects", static_cast<long>(scene.AllObjects().size())},
        {"components", static_cast<long>(scene.AllComponents().size())},
        {"loaded bundles", static_cast<long>(platform::AssetBundle::GetAllLoadedAssetBundles().size())},
        {"resource manager bundles", static_cast<long>(resources::ResMgr::GetLoadedBundlesDic().size())},
        {"registry references taken by design", designReferences},
        {"registry references of the game", LiveRegistryReferences() - designReferences},
        {"atlas handlers", static_cast<long>(SpriteAtlasRequests::Count())},
        {"Lua-driven component entries",
         static_cast<long>(LuaBehaviour::BehaviourList().Size() + LuaBehaviour::Behaviours().Size())},
        {"pending invocations", static_cast<long>(engine().GetInvokes().Pending())},
        {"running routines", static_cast<long>(engine().GetRoutines().Running())},
        {"UI tweens", static_cast<long>(platform::TweenManager::TweenCount())},
        {"library tweens", static_cast<long>(platform::DOTween::TotalActiveTweens())},
        {"UI root children", static_cast<long>(platform::GRoot::inst().numChildren())},
        {"waiting image URLs", static_cast<long>(ui::CustomGLoader::callbacks().size())},
        {"cached images", static_cast<long>(ui::CustomGLoader::cached().size())},
        {"emoji entries", static_cast<long>(ui::EmojiMgr::getInstance().GetEmoji().size())},
    };
  }
};

TEST_F(RestartReliabilityTest, FiftyRestartsFromLuaLeaveNothingBehind) {
  WriteScript("init.lua", kGame);
  WriteScript("component.lua", kComponent);
  WriteScript("other.lua", kComponent);
  WriteScript("ui/hotupdate/alert.lua", kAlert);
  WriteScript("hotupdate/dynamicres/dynamicres.lua", kDynamicRes);
  platform::UIPackage::AddPackageFromText(kEmojiPackage, "Emoji");
  platform::Handle<Main> main = BootIntoGame();
  ASSERT_EQ(platform::GRoot::inst().numChildren(), 1) << "the game's window is shown";
  ASSERT_EQ(ui::CustomGLoader::callbacks().size(), 2u) << "its loaders wait for Lua";
  ASSERT_EQ(ui::EmojiMgr::getInstance().GetEmoji().size(), 1u) << "the game's emoji is registered";
  // The cached image's wrapper, taken from the cache before each restart.
  const auto cacheTheImage = [] {
    ui::CustomGLoader::OnGetTexutre2D(kCachedUrl, std::make_shared<platform::Texture2D>("cached", 4, 4));
    return ui::CustomGLoader::cached().at(kCachedUrl);
  };
  std::shared_ptr<platform::NTexture> cachedImage = cacheTheImage();

  Census tenth, fiftieth;
  for (int restart = 1; restart <= 50; ++restart) {
    SCOPED_TRACE("restart " + std::to_string(restart));
    const std::weak_ptr<lua::StateLife> old = CurrentEnvironment();
    RunLua("Zentharo.Main.Instance:Restart()");
    Step(1, 0.1);
    ASSERT_TRUE(main->isRestart);
    ASSERT_TRUE(old.expired()) << "the old environment is still referenced";
    EXPECT_TRUE(cachedImage->disposed()) << "the teardown unloads the loader's textures";
    EXPECT_EQ(cachedImage->destroyMethod, platform::DestroyMethod::Unload);
    EXPECT_TRUE(ui::CustomGLoader::cached().empty());
    EXPECT_FALSE(ui::CustomGLoader::luaTable()) << "and releases its Lua table";
    EXPECT_TRUE(ui::EmojiMgr::getInstance().GetEmoji().empty()) << "the emoji registry is cleared";
    const int designReferences = LiveRegistryReferences();
    RunUntilTheCheckHasRun(main);
    ASSERT_FALSE(main->isRestart);
    ASSERT_EQ(ui::EmojiMgr::getInstance().GetEmoji().size(), 1u) << "the new game registers its emoji again";
    cachedImage = cacheTheImage();
    if (restart == 10) tenth = Take(designReferences);
    if (restart == 50) fiftieth = Take(designReferences);
  }
  EXPECT_EQ(tenth, fiftieth);
  EXPECT_GT(tenth["registry references of the game"], 0) << "the game holds references of its own";
}

TEST_F(RestartReliabilityTest, AComponentHeldAcrossARestartRunsNoHookOfTheOldEnvironment) {
  WriteScript("init.lua", "");
  platform::Handle<Main> main = BootIntoGame();
  auto held = std::make_shared<platform::GComponent>();
  held->AddChild(std::make_shared<platform::GComponent>());
  ui::SetLuaPeer(*held, lua::Run<lua::Table>(lua::LuaModule::Instance().L(),
                                             "return {OnExtendClose = function() error('old close') end,"
                                             " OnDispose = function() error('old dispose') end}",
                                             "=held"));
  RunLua("Zentharo.Main.Instance:Restart()");
  Step(1, 0.1);
  RunUntilTheCheckHasRun(main);
  EXPECT_NO_THROW(held->OnExtendClose());
  EXPECT_NO_THROW(held->Dispose());
  EXPECT_FALSE(ui::CallLua(*held, "OnDispose"));
}

}  // namespace
}  // namespace zt::boot
