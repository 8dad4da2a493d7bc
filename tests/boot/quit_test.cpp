// Quitting a booted game: the game services stop through the boot object's teardown, the empty
// scene "quit" replaces the game's, and a frame later Java's exit and the engine's quit follow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "boot/lua_behaviour.hpp"
#include "boot/main.hpp"
#include "lua/kit.hpp"
#include "lua/lua_module.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/g_button.hpp"
#include "platform/ui/g_root.hpp"
#include "restart_fixture.hpp"
#include "update/loading/hot_update_views.hpp"
#include "update/loading/hu_loading.hpp"

namespace zt::boot {
namespace {

using platform::GameObject;
using platform::Handle;

struct Trigger {
  const char* name;
  // Prepares the trigger while the game runs; the returned call quits.
  std::function<std::function<void()>(BootTest&)> arm;
};

void PrintTo(const Trigger& trigger, std::ostream* out) {
  *out << trigger.name;
}

class QuitTest : public RestartTest, public ::testing::WithParamInterface<Trigger> {};

const Trigger kTriggers[] = {
    {"Lua",
     [](BootTest&) -> std::function<void()> {
       return [] { lua::Run<void>(lua::LuaModule::Instance().L(), "Zentharo.FUIUtils.QuitGame()", "=test"); };
     }},
    {"CloseButton",
     [](BootTest&) -> std::function<void()> {
       update::HULoading::Open();
       update::HULoading::AlertLoginFailed("timeout");
       std::shared_ptr<update::HotUpdate::UI_Alert> alert;
       for (const auto& child : platform::GRoot::inst().children())
         if (auto a = std::dynamic_pointer_cast<update::HotUpdate::UI_Alert>(child)) alert = a;
       if (!alert) return [] { ADD_FAILURE() << "no failure dialog"; };
       return [alert] { EXPECT_TRUE(alert->m_btnClose->Click()); };
     }},
};

TEST_P(QuitTest, QuitTearsTheGameDownSwapsToTheQuitSceneAndQuitsAFrameLater) {
  WriteScript("bootui.lua", "local M = {}\nfunction M.New(component) return M end\nreturn M\n");
  Handle<Main> main = BootIntoGame();
  LuaBehaviour::AddLuaComponent(main->OwnerHandle(), "bootui");
  auto game = GameObject::Create("Game");
  auto kept = GameObject::Create("Kept");
  platform::DontDestroyOnLoad(kept);
  const auto quit = GetParam().arm(*this);
  Step(1, 0.1);
  platform::Console().ClearEntries();
  platform::Trace().Clear();

  quit();
  // The two quit lines come first; the teardown's own lines follow.
  const auto lines = platform::Console().Messages(platform::LogType::Log);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 2),
              ::testing::ElementsAre("退出游戏", "Delayed Quit"));
  EXPECT_EQ(TraceOf({"boot"}), TeardownSteps({.game = true, .audio = true}));
  EXPECT_EQ(engine().GetScene().Name(), "quit");
  EXPECT_DOUBLE_EQ(platform::Time::TimeScale(), 0.0);
  EXPECT_TRUE(game);

  Step(1, 0.1);  // the old scene's unkept objects go at the end of this frame
  EXPECT_FALSE(game);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(main);
  EXPECT_FALSE(platform::Application::QuitRequested());

  Step(1, 0.1);  // the unload completes
  ASSERT_TRUE(platform::Application::QuitRequested());
  EXPECT_EQ(platform::Application::State().quit->code, 0);
  EXPECT_DOUBLE_EQ(platform::Time::TimeScale(), 0.0);

  // One order over the layers: teardown, scene swap, unload, Java's exit, the engine's quit.
  const auto all = TraceOf({"boot", "engine", "java"});
  const auto at = [&](const std::string& start) {  // the first entry starting so
    return std::find_if(all.begin(), all.end(), [&](const std::string& e) { return e.starts_with(start); }) -
           all.begin();
  };
  const std::vector<std::string> order = {
      "boot:Time.timeScale(0)",
      "boot:Util.DropScriptReferences",
      "engine:SceneManager.CreateScene(quit)",
      "engine:SceneManager.SetActiveScene(quit)",
      "engine:SceneManager.UnloadSceneAsync.completed(",
      "java:static java.lang.System.exit(I)V(0)",
      "engine:Application.Quit(0)",
  };
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    SCOPED_TRACE(order[i] + " before " + order[i + 1]);
    EXPECT_LT(at(order[i]), at(order[i + 1]));
  }
  EXPECT_LT(at(order.back()), static_cast<std::ptrdiff_t>(all.size()));
  EXPECT_EQ(std::count(all.begin(), all.end(), "boot:Time.timeScale(1)"), 0) << "no rebuild after a quit";
}

INSTANTIATE_TEST_SUITE_P(Triggers, QuitTest, ::testing::ValuesIn(kTriggers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::boot
