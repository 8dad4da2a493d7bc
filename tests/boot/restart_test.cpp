// The restart in place: the teardown and rebuild order, the flags and the time scale through it,
// the version check 1 s later, the after-hot-update block, and requests from Lua (deferred
// restarts, the synchronous teardown, one restart for several requests).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_manager.hpp"
#include "boot/lua_behaviour.hpp"
#include "boot/lua_game.hpp"
#include "boot/main.hpp"
#include "boot/sprite_atlas_requests.hpp"
#include "boot/start_game.hpp"
#include "boot/version_check.hpp"
#include "camera/easy_touch_listener.hpp"
#include "lua/lua_module.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/stage.hpp"
#include "restart_fixture.hpp"
#include "sdk/sdk_event_handler.hpp"
#include "update/check/game_version.hpp"
#include "update/loading/hot_update_views.hpp"
#include "update/loading/hu_loading.hpp"

namespace zt::boot {
namespace {

using platform::GameObject;
using platform::Handle;

// A component module whose "OnDestroy" reports whether it still had its table and the time scale
// at that moment, as a warning "<name> destroyed: table <bool>, time scale <number>".
std::string ReportingModule(const std::string& name, const std::string& onDestroyExtra = "") {
  return "local M = {}\nM.__index = M\n"
         "function M.New(component) return setmetatable({}, M) end\n"
         "function M.OnDestroy(self, component)\n"
         "  Zentharo.Log.Warning('" +
         name +
         " destroyed: table ' .. tostring(self ~= nil) .. ', time scale ' .. "
         "tostring(Engine.Time.timeScale))\n" +
         onDestroyExtra + "end\nreturn M\n";
}

bool Logged(const std::string& text) {
  const auto messages = BootTest::ConsoleMessages();
  return std::any_of(messages.begin(), messages.end(),
                     [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

// The teardown and the rebuild as the boot layer records them.
std::vector<std::string> RestartSteps(Present present) {
  std::vector<std::string> steps = TeardownSteps(present);
  const auto add = [&](std::initializer_list<const char*> more) {
    steps.insert(steps.end(), more.begin(), more.end());
  };
  if (present.hotUpdate)
    add({"boot:ResMgr.DisposeAll", "boot:ResMgr.PreloadManifest", "boot:UIPackage.RemoveAllPackages"});
  if (present.hotUpdate && present.audio) add({"boot:AudioManager.CleanAudios"});
  add({"boot:ZentharoSDKEventHandler.Dispose", "boot:EasyTouchListener.Destroy",
       "boot:UIObjectFactory.SetLoaderExtension(CustomGLoader)", "boot:Stage.Dispose",
       "boot:LuaModule.ReCreate", "boot:Stage.IsRestart(false)", "boot:Stage.Instantiate",
       "boot:Time.timeScale(1)", "boot:Main.Invoke(DelayCheckUpdate 1)"});
  return steps;
}

TEST_F(RestartTest, ARestartAskedForByLuaRunsNextFrameInTheFixedOrderAndChecksAgainASecondLater) {
  WriteScript("bootui.lua", ReportingModule("bootui", "  Zentharo.Main.Instance:Restart()\n"));
  WriteScript("panel.lua", ReportingModule("panel"));
  Handle<Main> main = BootIntoGame();
  ASSERT_TRUE(main->GetComponent<LuaGame>());
  LuaBehaviour::AddLuaComponent(main->OwnerHandle(), "bootui");
  auto panel = LuaBehaviour::AddLuaComponent(GameObject::Create("Panel"), "panel");
  EXPECT_FALSE(Main::Restarted());

  // Two requests in one frame, and a third from a hook inside the teardown: one restart.
  RunLua("Zentharo.Main.Instance:Restart() Zentharo.Main.Instance:Restart()");
  EXPECT_TRUE(LatestRestartSteps().empty()) << "the restart must wait for the next frame";
  EXPECT_FALSE(main->isRestart);
  Step(1, 0.1);

  EXPECT_EQ(LatestRestartSteps(), RestartSteps({.game = true, .audio = true}));
  // The boot object's component keeps its table in "OnDestroy"; the registered ones lose it first.
  EXPECT_TRUE(Logged("bootui destroyed: table true, time scale 0.0"));
  EXPECT_TRUE(Logged("panel destroyed: table false, time scale 0.0"));
  EXPECT_FALSE(panel);
  EXPECT_FALSE(main->GetComponent<LuaGame>());
  // The engine saw the time scale go to 0 before the UI flag and come back only after the new stage.
  const auto all = TraceOf({"engine", "ui"});
  const auto at = [&](const std::string& text) {
    return std::find(all.begin(), all.end(), text) - all.begin();
  };
  EXPECT_LT(at("engine:Time.timeScale(0)"), at("ui:Stage.IsRestart(true)"));
  EXPECT_LT(at("ui:Stage.Instantiate"), at("engine:Time.timeScale(1)"));
  EXPECT_LT(at("engine:Time.timeScale(1)"), static_cast<std::ptrdiff_t>(all.size()));
  EXPECT_DOUBLE_EQ(platform::Time::TimeScale(), 1.0);
  EXPECT_TRUE(platform::Stage::Exists());
  EXPECT_FALSE(platform::Stage::IsRestart());
  EXPECT_TRUE(Main::Restarted());

  // isRestart stays set, and the check waits, for a second of engine time.
  Step(9, 0.1);
  EXPECT_TRUE(main->isRestart);
  EXPECT_EQ(CountOf(TraceOf({"boot"}), "boot:Main.isRestart(false)"), 0u);
  Step(2, 0.1);
  EXPECT_FALSE(main->isRestart);
  const auto after = LatestRestartSteps();
  const auto check = std::find(after.begin(), after.end(), "boot:GameVersion.CheckUpdate");
  ASSERT_NE(check, after.end());
  EXPECT_EQ(after.back(), "boot:Main.isRestart(false)");
  // The check let the game run: a new bootstrap component in the new environment.
  EXPECT_TRUE(main->GetComponent<LuaGame>());
  EXPECT_EQ(CountOf(after, "boot:LuaModule.CallScript(Init)"), 1u);

  Step(20, 0.1);
  EXPECT_EQ(CountOf(TraceOf({"boot"}), "boot:Time.timeScale(0)"), 1u) << "one teardown for three requests";
}

TEST_F(RestartTest, AHotUpdateBeforeTheGameWasEnteredAlsoDropsTheOldContent) {
  // The first check installs a hot update instead of entering the game; the next one enters it.
  int checks = 0;
  CheckUpdateCall() = [&checks] {
    Main* main = Main::Instance.Get();
    if (main == nullptr) return;
    if (checks++ == 0) {
      main->FinishHotUpdate();
    } else {
      main->GotoGame();
    }
  };
  Handle<Main> main = StartGame(engine(), temp().Path() / "package");
  // 0.1 s after the update, doFinishHotUpdate asks for the restart, which runs a frame after that.
  ASSERT_TRUE(StepUntil([] { return !LatestRestartSteps().empty(); }));

  // No bootstrap component and no Lua-driven component on the boot object yet; the audio
  // manager StartGame made is there from the start.
  ASSERT_EQ(LatestRestartSteps(), RestartSteps({.audio = true, .hotUpdate = true}));
  // The search strategy was set again before the restart was asked for.
  const auto steps = TraceOf({"boot"});
  const auto strategy = std::find(steps.rbegin(), steps.rend(), "boot:ResMgr.SetFileSearchStrategy");
  const auto request = std::find(steps.rbegin(), steps.rend(), "boot:Main.Invoke(executeRestart 0)");
  ASSERT_NE(strategy, steps.rend());
  ASSERT_NE(request, steps.rend());
  EXPECT_GT(strategy - steps.rbegin(), request - steps.rbegin());

  const auto warnings = platform::Console().Messages(platform::LogType::Warning);
  const auto find = [&](const char* text) {
    return std::find_if(warnings.begin(), warnings.end(),
                        [&](const std::string& m) { return m.find(text) != std::string::npos; }) -
           warnings.begin();
  };
  EXPECT_LT(find("进入重启环节"), find("完成热更"));
  EXPECT_LT(find("完成热更"), static_cast<std::ptrdiff_t>(warnings.size()));
  EXPECT_FALSE(main->isFinishHotUpdate);
  EXPECT_TRUE(Main::Restarted()) << "true again once the teardown has run";

  // The version check starts a second after the rebuild and enters the game.
  RunUntilTheCheckHasRun(main);
  EXPECT_TRUE(main->GetComponent<LuaGame>());
  EXPECT_EQ(CountOf(TraceOf({"boot"}), "boot:Time.timeScale(0)"), 1u);
}

TEST_F(RestartTest, AfterAHotUpdateBeforeTheGameWasEnteredTheLoadingViewComesBackWithItsDialogs) {
  // The first check installs a hot update; the one after the restart fails and shows its dialog.
  int checks = 0;
  CheckUpdateCall() = [&checks] {
    update::HULoading::Open();
    if (checks++ == 0) {
      if (Main* main = Main::Instance.Get()) main->FinishHotUpdate();
    } else {
      update::HULoading::AlertLoginFailed("E");
    }
  };
  Handle<Main> main = StartGame(engine(), temp().Path() / "package");
  ASSERT_TRUE(StepUntil([] { return update::HULoading::ins != nullptr; }));
  const std::weak_ptr<update::HotUpdate::UI_HotUpdate> oldView = update::HULoading::ins;
  ASSERT_TRUE(StepUntil([] { return !LatestRestartSteps().empty(); }));
  RunUntilTheCheckHasRun(main);

  ASSERT_FALSE(main->isRestart) << "the check after the restart ran to its end";
  EXPECT_TRUE(oldView.expired() || oldView.lock()->isDisposed()) << "the old view went with the stage";
  int views = 0, dialogs = 0;
  for (const auto& child : platform::GRoot::inst().children()) {
    views += std::dynamic_pointer_cast<update::HotUpdate::UI_HotUpdate>(child) != nullptr;
    dialogs += std::dynamic_pointer_cast<update::HotUpdate::UI_Alert>(child) != nullptr;
  }
  EXPECT_EQ(views, 1);
  EXPECT_EQ(dialogs, 1);
}

TEST_F(RestartTest, ARebuildThatThrowsEndsTheRunWithItsReason) {
  // The update is installed, but the content it leaves has no manifest bundle: the rebuild cannot
  // go on, and a game stopped at time scale 0 must not wait for ever.
  CheckUpdateCall() = [this] {
    std::filesystem::remove_all(temp().Path() / "package" / "Bundles");
    if (Main* main = Main::Instance.Get()) main->FinishHotUpdate();
  };
  StartGame(engine(), temp().Path() / "package");
  ASSERT_TRUE(StepUntil([] { return platform::Application::QuitRequested(); }));
  const auto& quit = *platform::Application::State().quit;
  EXPECT_EQ(quit.code, 1);
  EXPECT_NE(quit.reason.find("restart failed: PreloadManifest"), std::string::npos) << quit.reason;
  EXPECT_TRUE(Logged("restart failed: PreloadManifest"));
}

TEST_F(RestartTest, AHotUpdateAfterTheGameWasEnteredEmptiesTheAudioCacheTwice) {
  WriteScript("bootui.lua", ReportingModule("bootui"));
  Handle<Main> main = BootIntoGame();
  LuaBehaviour::AddLuaComponent(main->OwnerHandle(), "bootui");
  main->isFinishHotUpdate = true;
  main->executeRestart();
  EXPECT_EQ(LatestRestartSteps(), RestartSteps({.game = true, .audio = true, .hotUpdate = true}));
}

TEST_F(RestartTest, TheTeardownEmptiesTheAudioCacheOfTheManagerStartGameMade) {
  Handle<Main> main = BootIntoGame();
  auto manager = audio::AudioManager::getInstance();
  ASSERT_TRUE(manager);
  RunLua("Zentharo.AudioManager.getInstance():PlayClip('sound/none.wav', 1000, false, 0)");
  ASSERT_TRUE(audio::AudioManager::CachedClip("sound/none.wav")) << "cached as missing";
  main->executeRestart();
  EXPECT_FALSE(audio::AudioManager::CachedClip("sound/none.wav"));
  EXPECT_EQ(audio::AudioManager::getInstance(), manager) << "kept across the restart";
  EXPECT_TRUE(EvalLua<bool>("return Zentharo.AudioManager.getInstance() ~= nil"));
}

TEST_F(RestartTest, ALuaRestartWithoutAHotUpdateKeepsTheContent) {
  Handle<Main> main = BootIntoGame();
  RunLua("Zentharo.Main.Instance:Restart()");
  Step(1, 0.1);
  const auto steps = LatestRestartSteps();
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(CountOf(steps, "boot:ResMgr.DisposeAll"), 0u);
  EXPECT_EQ(CountOf(steps, "boot:UIPackage.RemoveAllPackages"), 0u);
  EXPECT_FALSE(Logged("完成热更"));
}

TEST_F(RestartTest, ExecuteRestartCalledFromLuaWaitsUntilTheCallHasReturned) {
  Handle<Main> main = BootIntoGame();
  RunLua("Zentharo.Main.Instance:executeRestart() after = 'still here'");
  EXPECT_EQ(EvalLua<std::string>("return after"), "still here");
  EXPECT_TRUE(LatestRestartSteps().empty());
  Step(1, 0.1);
  EXPECT_EQ(CountOf(LatestRestartSteps(), "boot:LuaModule.ReCreate"), 1u);
  EXPECT_TRUE(EvalLua<lua::Ref>("return after").IsNil()) << "a fresh environment";
}

// The component whose hook stops the game sits on the boot object (destroyed with its table) or on
// an object of its own (destroyed with the registered components, without its table).
class StopGameServiceFromLuaTest : public RestartTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StopGameServiceFromLuaTest, IsSynchronousAndItsCallerRunsOn) {
  WriteScript("stopper.lua", R"lua(
    local M = {}
    M.__index = M
    function M.New(component) return setmetatable({ name = "stopper" }, M) end
    function M.Update(self)
      Zentharo.Main.Instance:StopGameService()
      seen = { scale = Engine.Time.timeScale, restarting = Zentharo.Main.Instance.isRestart, name = self.name }
    end
    function M.OnDestroy(self)
      Zentharo.Main.Instance:StopGameService()  -- nested inside the running teardown: ignored
    end
    return M
  )lua");
  Handle<Main> main = BootIntoGame();
  const bool onBootObject = GetParam();
  auto stopper = LuaBehaviour::AddLuaComponent(
      onBootObject ? main->OwnerHandle() : GameObject::Create("Stopper"), "stopper");
  const auto generation = update::GameVersion::RestartGeneration();
  Step(1, 0.1);
  EXPECT_EQ(update::GameVersion::RestartGeneration(), generation + 1)
      << "gate replies of the old game are dropped";

  EXPECT_EQ(EvalLua<double>("return seen.scale"), 0.0);
  EXPECT_TRUE(EvalLua<bool>("return seen.restarting"));
  EXPECT_EQ(EvalLua<std::string>("return seen.name"), "stopper");
  EXPECT_FALSE(stopper) << "the caller's own component was disposed under it";
  EXPECT_TRUE(Logged("StopGameService: already tearing down"));
  // Stopped, not rebuilt: the quit path goes on from here.
  Step(15, 0.1);
  EXPECT_DOUBLE_EQ(platform::Time::TimeScale(), 0.0);
  EXPECT_TRUE(main->isRestart);
  EXPECT_TRUE(platform::Stage::IsRestart());
  const auto steps = TraceOf({"boot"});
  EXPECT_EQ(CountOf(steps, "boot:LuaModule.ReCreate"), 0u);
  EXPECT_EQ(CountOf(steps, "boot:Time.timeScale(0)"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Placements, StopGameServiceFromLuaTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OnTheBootObject" : "OnAnObjectOfItsOwn";
                         });

TEST_F(RestartTest, DoStartGameWithoutATeardownOnlyLogsItsTwoLines) {
  Handle<Main> main = BootIntoGame();
  platform::Console().ClearEntries();
  platform::Trace().Clear();
  main->doStartGame();
  EXPECT_EQ(ConsoleMessages(),
            (std::vector<std::string>{"doStartGame    ===========================", "False"}));
  EXPECT_TRUE(TraceOf({"boot", "ui", "engine"}).empty());
}

TEST_F(RestartTest, TheRebuildLeavesFreshHandlersAndNoneOfTheOldOnes) {
  Handle<Main> main = BootIntoGame();
  auto handler = sdk::ZentharoSDKEventHandler::Instance();
  auto bridge = camera::EasyTouchListener::Instance();
  ASSERT_EQ(SpriteAtlasRequests::Count(), 1u);
  main->executeRestart();
  EXPECT_FALSE(handler);
  EXPECT_FALSE(bridge);
  EXPECT_EQ(SpriteAtlasRequests::Count(), 0u) << "the old game's atlas handler is gone";
  EXPECT_FALSE(GameObject::Find(sdk::ZentharoSDKEventHandler::kObjectName));
  EXPECT_FALSE(GameObject::Find(camera::EasyTouchListener::kObjectName));
  RunUntilTheCheckHasRun(main);
  EXPECT_EQ(SpriteAtlasRequests::Count(), 1u);
}

}  // namespace
}  // namespace zt::boot
