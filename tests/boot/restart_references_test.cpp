// The restart releases every Lua reference that C++ holds before the environment goes: with each
// kind held, nothing keeps the old environment's token alive once the rebuild is done, and a reply
// to an HTTP request of the old game never reaches Lua.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/lua_behaviour.hpp"
#include "boot/main.hpp"
#include "boot/sprite_atlas_requests.hpp"
#include "lua/kit.hpp"
#include "lua/lua_module.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/dotween.hpp"
#include "platform/ui/drag_drop_manager.hpp"
#include "platform/ui/g_tween.hpp"
#include "restart_fixture.hpp"

namespace zt::boot {
namespace {

using platform::GameObject;
using platform::Handle;

// A minimal module: New gives each component a table of its own, and the empty Update gives it a
// function that belongs to the environment.
constexpr const char* kComponentModule =
    "local M = {}\nM.__index = M\n"
    "function M.New(component) return setmetatable({}, M) end\n"
    "function M.Update(self) end\n"
    "return M\n";

// Compiles the chunk in whatever environment is current at the call. The cases therefore call it
// inside their hold functions: a function made once before the loop would belong to the first
// environment and test nothing after the first restart.
lua::Function NewLuaFunction() {
  return lua::Run<lua::Function>(lua::LuaModule::Instance().L(), "return function() end", "=test");
}

std::vector<std::string> Exceptions() {
  return platform::Console().Messages(platform::LogType::Exception);
}

// The cases run one after another in the same process, each in the environment that the previous
// case's restart built.
TEST_F(RestartTest, EveryKindOfLuaReferenceHeldByTheFrameworkIsReleasedBeforeTheRebuild) {
  WriteScript("component.lua", kComponentModule);
  WriteScript("net/network.lua", "return { OnSocket = function() end, OnConnect = function() end }");
  Handle<Main> main = BootIntoGame();
  HeldHttpPort gameServer;  // accepts the socket and never answers

  struct Case {
    const char* kind;
    std::function<void()> hold;
  };
  // The first case holds nothing extra and serves as the baseline: if it fails too, the leak lies
  // in the game itself and not in one of the kinds below.
  const std::vector<Case> cases = {
      {"nothing beyond the game itself", [] {}},
      {"the boot object's Lua-driven component",
       [&] { LuaBehaviour::AddLuaComponent(main->OwnerHandle(), "component"); }},
      {"a registered Lua-driven component",
       [&] { LuaBehaviour::AddLuaComponent(GameObject::Create("Panel"), "component"); }},
      {"a named event's function", [&] { RunLua("Zentharo.XLuaEvent.AddEvent('Tick', function() end)"); }},
      {"the network manager's module table",
       [&] {
         RunLua("Zentharo.NetworkManager.Instance:ConnectServer('127.0.0.1', " +
                std::to_string(gameServer.Port()) + ")");
         // Proves that the table is really held, as the case could otherwise pass without testing
         // anything. A fatal assertion leaves just this lambda, so the loop still goes on to the
         // restart.
         ASSERT_TRUE(network_->HasLuaTable());
       }},
      {"a LogErrorEvent subscriber",
       [&] { RunLua("Zentharo.Log.LogErrorEvent('+', function(message) end)"); }},
      {"the utility library's Click function", [&] { RunLua("Zentharo.Util.Click = function() end"); }},
      {"a UI tween's callbacks",
       [] {
         // The callback captures a copy, and the local goes when the lambda returns, so from then
         // on the tween is what keeps the reference. Its 60 s far outlast the 0.1 s step below, so
         // it is still running when the restart comes.
         auto fn = NewLuaFunction();
         platform::GTween::To(0, 1, 60)->OnUpdate([fn](platform::GTweener&) { fn.Call(); });
       }},
      {"a tweening-library tween's setter",
       [] {
         auto fn = NewLuaFunction();
         platform::DOTween::To([fn](double) { fn.Call(); }, 0, 1, 60);
       }},
      {"the data of a drag in progress",
       [] {
         // The reference travels inside a std::any, so it lives until the drag's data is dropped.
         platform::DragDropManager::inst().StartDrag("ui://icon", std::any(lua::Ref(NewLuaFunction())));
       }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    c.hold();
    // Taken after the hold and before the restart, so it names the environment that the reference
    // belongs to. Being weak, it does not keep the token alive itself.
    const std::weak_ptr<lua::StateLife> old = CurrentEnvironment();
    RunLua("Zentharo.Main.Instance:Restart()");
    // A restart asked for by Lua waits for the next frame; this one frame runs both teardown and
    // rebuild.
    Step(1, 0.1);
    EXPECT_TRUE(old.expired()) << "something still holds a reference into the old environment";
    // The new game registers its handler when the version check lets it in, about a second later,
    // so a count of 1 here would be the old game's handler.
    EXPECT_EQ(SpriteAtlasRequests::Count(), 0u);
    RunUntilTheCheckHasRun(main);
    EXPECT_EQ(SpriteAtlasRequests::Count(), 1u) << "the new game's handler only";
  }
  EXPECT_TRUE(Exceptions().empty()) << ::testing::PrintToString(Exceptions());
}

TEST_F(RestartTest, AReplyArrivingAfterTheRestartFindsItsScriptCallbackGone) {
  Handle<Main> main = BootIntoGame();
  HeldHttpPort web;
  RunLua("Zentharo.NetworkManager.Instance:PostCheckId('" + web.Url("/slow") +
         "', 'q=1', function(error, text) Zentharo.Log.Warning('late reply reached Lua: ' .. text) end)");
  const std::weak_ptr<lua::StateLife> old = CurrentEnvironment();
  RunLua("Zentharo.Main.Instance:Restart()");
  Step(1, 0.1);
  EXPECT_TRUE(old.expired());

  // The network manager outlives the restart, and so does its request.
  ASSERT_TRUE(StepUntil([&] { return web.TryAnswer("late"); }));
  // Waits until the manager's routine has ended, so the reply has been dealt with before the
  // console is searched. Without this, the missing line would prove nothing.
  ASSERT_TRUE(StepUntil([&] { return engine().GetRoutines().RunningOn(*network_) == 0; }));
  for (const auto& message : ConsoleMessages())
    EXPECT_EQ(message.find("late reply reached Lua"), std::string::npos);
  EXPECT_TRUE(Exceptions().empty()) << ::testing::PrintToString(Exceptions());
}

// The counterpart of the test above: the same kind of request without a restart does call back, so
// the silence there comes from the restart and not from a broken request.
TEST_F(RestartTest, AReplyBeforeAnyRestartStillReachesItsCallback) {
  BootIntoGame();
  HeldHttpPort web;
  RunLua("Zentharo.NetworkManager.Instance:PostCheckId('" + web.Url("/quick") +
         "', '', function(error, text) answered = text end)");
  ASSERT_TRUE(StepUntil([&] { return web.TryAnswer("in time"); }));
  ASSERT_TRUE(StepUntil([&] { return engine().GetRoutines().RunningOn(*network_) == 0; }));
  EXPECT_EQ(EvalLua<std::string>("return answered"), "in time");
}

}  // namespace
}  // namespace zt::boot
