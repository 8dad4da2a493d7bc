// Quitting the game from a script: the services stop, the empty scene "quit" replaces the game's,
// and once the old scene is unloaded Java's exit runs (on Android) before the engine's quit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/java/android_player.hpp"
#include "platform/java/java_exception.hpp"
#include "platform/java/java_vm.hpp"
#include "ui/hooks.hpp"
#include "ui/ui_testing.hpp"
#include "ui_lua_fixture.hpp"

namespace zt::ui {
namespace {

using platform::Console;
using platform::LogType;
using platform::Trace;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Both texts are compared whole with the trace entries, so they must match its format exactly,
// exit code 0 included.
constexpr const char* kJavaExit = "java:static java.lang.System.exit(I)V(0)";
constexpr const char* kEngineQuit = "engine:Application.Quit(0)";

class FUIQuitTest : public UiLuaTest {
 protected:
  FUIQuitTest() {
    ResetUiState();
    platform::Java().Reset();
    android_ = platform::InstallAndroidPlayer();
    // The hook records which scene was active when the services stopped. It also sets the time
    // scale to 0, so the delayed quit has to finish without game time advancing. It captures this
    // and must not be called after the fixture is gone.
    Hooks().stopGameService = [this] {
      stops_.push_back(platform::ActiveSceneId());
      platform::Time::SetTimeScale(0);  // as the teardown leaves it
    };
  }
  ~FUIQuitTest() override {
    ResetUiState();
    platform::Java().Reset();
  }
  // The trace entries of the Java exit and the engine quit, in their order.
  static std::vector<std::string> Ending() {
    // Other trace entries are dropped and the order is kept, so one comparison checks both that
    // each call was made and that Java's exit came first.
    std::vector<std::string> out;
    for (const auto& text : Trace().Texts())
      if (text == kJavaExit || text == kEngineQuit) out.push_back(text);
    return out;
  }

  platform::AndroidPlayer android_;
  std::vector<int> stops_;
};

TEST_F(FUIQuitTest, QuitGameSwapsToTheQuitSceneAndQuitsOnceTheOldSceneIsGone) {
  struct Case {
    const char* name;
    platform::RuntimePlatform platform;
    bool exitRaises;
    std::vector<std::string> ending;
    const char* error;  // "" when none
  };
  // On Android both endings run, even when Java's exit raises: the exception is logged and the
  // engine's quit still follows. On other platforms Java is not called.
  const std::vector<Case> cases = {
      {"android", platform::RuntimePlatform::Android, false, {kJavaExit, kEngineQuit}, ""},
      {"exit raising",
       platform::RuntimePlatform::Android,
       true,
       {kJavaExit, kEngineQuit},
       "GameClientServices :: Quit has exception "},
      {"off android", platform::RuntimePlatform::LinuxPlayer, false, {kEngineQuit}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The quit request is global state; one left by the previous case would satisfy the checks
    // below before this case had quit.
    platform::Application::State().quit.reset();
    platform::Application::SetPlatform(c.platform);
    // The handler is set anew for each case and normally just returns, so the test goes on to see
    // the engine's quit after it.
    android_.system->Static("exit", "(I)V", [&](const platform::JavaCall&) -> platform::JavaValue {
      if (c.exitRaises)
        throw platform::JavaException("java.lang.SecurityException", "java.lang.System", "exit", "denied");
      return {};
    });
    // The previous case's stop hook left the scale at 0, so each case starts again from running
    // time.
    platform::Time::SetTimeScale(1);
    auto game = platform::GameObject::Create("Game");
    auto kept = platform::GameObject::Create("Kept");
    // One object belongs to the scene and one is exempt from its unloading; together they show
    // that the swap removes the old scene's objects only.
    platform::DontDestroyOnLoad(kept);
    Step();
    Trace().Clear();
    Console().ClearEntries();
    stops_.clear();
    // The id is taken before the quit, because the active scene has already changed when the
    // script call returns.
    const int gameScene = platform::ActiveSceneId();

    Run("Zentharo.FUIUtils.QuitGame()");
    const auto lines = Console().Messages(LogType::Log);
    EXPECT_THAT(lines, ElementsAre("退出游戏", "Delayed Quit"));
    EXPECT_THAT(stops_, ElementsAre(gameScene));  // services stop before the swap
    // The new scene is in place at once, but the old one's objects still exist until the frame
    // ends.
    EXPECT_EQ(engine().GetScene().Name(), "quit");
    EXPECT_TRUE(game);

    Step();  // the old scene's objects go at the end of this frame
    EXPECT_FALSE(game);
    EXPECT_TRUE(kept);
    // The objects are gone but the unload is not yet complete, so neither ending may have run;
    // quitting waits for one more step.
    EXPECT_THAT(Ending(), IsEmpty());
    EXPECT_FALSE(platform::Application::QuitRequested());

    Step();  // the unload completes
    EXPECT_EQ(Ending(), c.ending);
    ASSERT_TRUE(platform::Application::State().quit);
    EXPECT_EQ(platform::Application::State().quit->code, 0);
    const auto errors = Console().Messages(LogType::Error);
    if (*c.error)
      EXPECT_THAT(errors, ElementsAre(AllOf(StartsWith(c.error), HasSubstr("denied"))));
    else
      EXPECT_THAT(errors, IsEmpty());
    // The kept object survives scene changes, so it has to be destroyed by hand before the next
    // case creates its own.
    platform::Destroy(kept);
    Step();
  }
}

}  // namespace
}  // namespace zt::ui
