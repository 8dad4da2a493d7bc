// The UI layer's upward calls as boot answers them: scripts' screenshots go through the current
// stage camera's component, which every new stage brings along.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot_fixture.hpp"
#include "lua/dynamic_class.hpp"
#include "lua/kit.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/g_button.hpp"
#include "platform/ui/g_component.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/stage.hpp"
#include "platform/ui/stage_camera.hpp"
#include "resources/k_resource_module.hpp"
#include "ui/hooks.hpp"
#include "ui/ui_screen_shot.hpp"
#include "update/loading/hot_update_views.hpp"
#include "update/loading/hu_loading.hpp"

namespace zt::boot {
namespace {

using UiHooksTest = BootTest;

TEST_F(UiHooksTest, ScriptScreenShotsGoThroughTheStageCameraOfEachNewStage) {
  platform::Stage::Dispose();
  platform::Stage::Instantiate();
  // Copies the handle rather than reading the static again later: the static moves on to the next
  // stage's component, while this copy still refers to the first one and can show that it died.
  const auto first = platform::StageCamera::uIScreenShot;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->OwnerHandle(), platform::StageCamera::camera()->OwnerHandle());

  // Pins the clock because the file name contains the date. With id 42 and 5 March 2025 the parts
  // 42, 2025, 3 and 5 join to "42202535.jpg": month and day are not zero-padded, and the time of
  // day does not appear.
  ui::Hooks().localNow = [] { return platform::DateTime{2025, 3, 5, 12, 0, 0, 0}; };
  auto object = std::make_shared<platform::GComponent>();
  object->SetSize(8, 8);
  platform::GRoot::inst().AddChild(object);
  auto shoot = EvalLua<lua::Function>("return function(o) return Zentharo.Util.ScreenShot(42, o) end");
  EXPECT_EQ(shoot.Call<std::string>(lua::Dynamic<platform::GObject>{object}),
            resources::KResourceModule::DocumentPath() + "42202535.jpg");
  // The shot leaves the object in painting mode after the call has returned.
  EXPECT_TRUE(object->displayObject().paintingMode());

  platform::Stage::Dispose();  // as a restart does
  platform::Stage::Instantiate();
  // The component goes with its stage, so the old handle tests false; a script call must look up
  // the current one each time.
  EXPECT_FALSE(first);
  ASSERT_TRUE(platform::StageCamera::uIScreenShot);
  EXPECT_EQ(platform::StageCamera::uIScreenShot->OwnerHandle(),
            platform::StageCamera::camera()->OwnerHandle());
}

// The quit takes several frames: the click changes the scene at once, the next frame destroys the
// old scene's object, and the frame after that requests the quit.
TEST_F(UiHooksTest, TheFailureDialogsCloseButtonQuitsThroughTheQuitScene) {
  update::HULoading::Open();
  update::HULoading::AlertLoginFailed("timeout");
  // The dialog is found by its type among the root's children; it stays null if none is shown,
  // which the assertion below catches.
  std::shared_ptr<update::HotUpdate::UI_Alert> alert;
  for (const auto& child : platform::GRoot::inst().children())
    if (auto a = std::dynamic_pointer_cast<update::HotUpdate::UI_Alert>(child)) alert = a;
  ASSERT_NE(alert, nullptr);
  // A plain object in the current scene, there only to show when the scene change destroys it.
  auto game = platform::GameObject::Create("GameObject");
  // Drops what opening the dialog logged, so the exact list of messages and the trace searches
  // below cover the click and what follows it.
  platform::Console().ClearEntries();
  platform::Trace().Clear();

  EXPECT_TRUE(alert->m_btnClose->Click());
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log),
              ::testing::ElementsAre("退出游戏", "Delayed Quit"));
  EXPECT_EQ(engine().GetScene().Name(), "quit");
  Step();
  EXPECT_FALSE(game);
  EXPECT_FALSE(platform::Application::QuitRequested());
  Step();
  ASSERT_TRUE(platform::Application::QuitRequested());
  EXPECT_EQ(platform::Application::State().quit->code, 0);
  // The second search starts at the position of the Java exit call, so it passes only if
  // Application.Quit was recorded after it.
  const auto exit = platform::Trace().Find("java:static java.lang.System.exit(I)V(0)");
  ASSERT_NE(exit, std::string::npos);
  EXPECT_NE(platform::Trace().Find("engine:Application.Quit(0)", exit), std::string::npos);
}

}  // namespace
}  // namespace zt::boot
