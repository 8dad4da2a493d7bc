// The external-image loader across a restart: the old environment's textures are unloaded, its
// waiting loaders get nothing from a late answer, and the next request asks the new environment.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot/main.hpp"
#include "lua/lua_module.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "restart_fixture.hpp"
#include "ui/custom_gloader.hpp"

namespace zt::boot {
namespace {

// Each environment counts the requests it was asked.
constexpr const char* kDynamicRes = R"lua(
local M = {}
function M.LuaGetTexture2D(url) asked = (asked or '') .. url .. ';' end
return M
)lua";

using RestartLoaderTest = RestartTest;

// Goes through the UI factory instead of constructing the class directly, so the cast succeeds
// only while the custom loader is the registered extension, which each restart registers again.
// Setting the URL is what starts the image request. Returns null if the cast fails.
std::shared_ptr<ui::CustomGLoader> Loader(const std::string& url) {
  auto loader = std::dynamic_pointer_cast<ui::CustomGLoader>(platform::UIObjectFactory::NewLoader());
  EXPECT_TRUE(loader) << "the loader class is installed";
  if (loader) loader->SetUrl(url);
  return loader;
}

// Reads the global from whichever environment is current at the time of the call, so the same
// helper sees the old log before a restart and the new one after it. An environment that was asked
// nothing has no `asked` and gives "".
std::string Asked() {
  return lua::Run<std::string>(lua::LuaModule::Instance().L(), "return asked or ''", "=asked");
}

TEST_F(RestartLoaderTest, ARestartUnloadsTheCacheAndALateAnswerReachesNothing) {
  WriteScript("init.lua", "");
  WriteScript("hotupdate/dynamicres/dynamicres.lua", kDynamicRes);
  platform::Handle<Main> main = BootIntoGame();
  // This URL gets no answer before the restart, so its loader is still waiting when the teardown
  // runs.
  auto waiting = Loader("http://cdn/old.png");
  auto shown = Loader("http://cdn/shown.png");
  ui::CustomGLoader::OnGetTexutre2D("http://cdn/shown.png", std::make_shared<platform::Texture2D>("s", 2, 2));
  // Holding the wrapper here keeps it alive after the cache drops it, so its disposed state and
  // destroy method can still be read below.
  const std::shared_ptr<platform::NTexture> old = shown->texture();
  ASSERT_TRUE(old);
  ASSERT_EQ(Asked(), "http://cdn/old.png;http://cdn/shown.png;");

  RunLua("Zentharo.Main.Instance:Restart()");
  // The request from Lua is deferred to the next frame. Without this step isRestart would still be
  // false, the very condition the next call waits for.
  Step(1, 0.1);
  RunUntilTheCheckHasRun(main);
  EXPECT_TRUE(ui::CustomGLoader::cached().empty());
  EXPECT_TRUE(ui::CustomGLoader::callbacks().empty());
  EXPECT_TRUE(old->disposed()) << "every old wrapper is unloaded";
  EXPECT_EQ(old->destroyMethod, platform::DestroyMethod::Unload);
  EXPECT_FALSE(shown->texture()) << "a disposed texture shows nothing";

  // Answers the URL that `waiting` asked for before the restart, now that the teardown has emptied
  // the callbacks.
  ui::CustomGLoader::OnGetTexutre2D("http://cdn/old.png",
                                    std::make_shared<platform::Texture2D>("late", 2, 2));
  EXPECT_FALSE(waiting->texture()) << "the late answer reaches nothing";
  EXPECT_FALSE(ui::CustomGLoader::cached().contains("http://cdn/old.png")) << "and is not cached";

  EXPECT_EQ(Asked(), "") << "a fresh environment";
  auto fresh = Loader("http://cdn/shown.png");
  // Only one URL is listed although the old environment had logged two: the log starts from nil
  // again in the new one.
  EXPECT_EQ(Asked(), "http://cdn/shown.png;") << "the first request imports the new environment's module";
}

}  // namespace
}  // namespace zt::boot
