// Screenshots of toolkit objects: the file name from role and local date, the two-frame capture
// into a JPEG, the share sheet, one picture per role and day, and captures that fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/texture.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/java/android_player.hpp"
#include "platform/java/java_vm.hpp"
#include "platform/ui/g_component.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/hooks.hpp"
#include "platform/ui/stage.hpp"
#include "platform/ui/stage_camera.hpp"
#include "platform/ui/ui_testing.hpp"
#include "resources/k_resource_module.hpp"
#include "sdk/init_sdk.hpp"
#include "sdk/sdk_event_handler.hpp"
#include "sdk/sdk_testing.hpp"
#include "support/engine_fixture.hpp"
#include "ui/hooks.hpp"
#include "ui/ui_screen_shot.hpp"
#include "ui/ui_testing.hpp"

namespace zt::ui {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each test gets a stage with one 40x30 component on the root, a fixed date, and an emptied trace
// and console.
class ScreenShotTest : public testing::EngineTest {
 protected:
  ScreenShotTest() {
    ResetUiState();
    sdk::ResetSdkState();
    platform::ResetUiForTests();
    platform::Java().Reset();
    platform::InstallAndroidPlayer();
    platform::GameObject::Create("SDK")->AddComponent<sdk::InitSdk>();  // the share sheet's way
    Step();
    // Must be set before Stage::Instantiate, which creates the camera and thereby calls this hook;
    // set later, the camera would carry no screenshot component.
    platform::UiHooks().stageCameraCreated = &AddScreenShotToStageCamera;
    platform::Stage::Instantiate();
    SetToday(2025, 3, 5);
    object_ = std::make_shared<platform::GComponent>();
    object_->SetSize(40, 30);
    platform::GRoot::inst().AddChild(object_);
    // The set-up itself may leave entries, and the tests compare complete lists of shares and
    // errors.
    platform::Trace().Clear();
    platform::Console().ClearEntries();
  }
  ~ScreenShotTest() override {
    if (auto handler = sdk::ZentharoSDKEventHandler::Instance()) handler->Dispose();
    sdk::ResetSdkState();
    platform::ResetUiForTests();
    ResetUiState();
    platform::Java().Reset();
  }
  void SetToday(int year, int month, int day) {
    // The lambda copies the date, so each reading of the clock gives 10:00 on that day until
    // SetToday is called again.
    Hooks().localNow = [=] { return platform::DateTime{year, month, day, 10, 0, 0, 0}; };
  }
  static std::string Shoot(std::int64_t role, std::shared_ptr<platform::GObject> object) {
    return StageScreenShot(role, std::move(object));
  }
  // The paths handed to the share sheet, in order.
  static std::vector<std::string> Shares() {
    std::vector<std::string> out;
    // Matches by the method's name and signature, whatever class stands before them. The detail
    // holds the argument in quotes, which is why the tests compare with Quoted(path).
    for (const auto& e : platform::Trace().Entries())
      if (e.layer == "java" && e.call.ends_with(".sharePic(Ljava/lang/String;)V")) out.push_back(e.detail);
    return out;
  }
  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool Painting() const { return object_->displayObject().paintingMode(); }

  std::shared_ptr<platform::GComponent> object_;
};

TEST_F(ScreenShotTest, ACaptureSpansTwoFramesThenTheJpegIsShared) {
  const std::string path = Shoot(42, object_);
  // The parts are joined without padding: role 42, year 2025, month 3 and day 5 give "42" "2025"
  // "3" "5".
  EXPECT_EQ(path, resources::KResourceModule::DocumentPath() + "42202535.jpg");
  // The path is returned before the file exists. The first call only switches the object to
  // painting mode; the picture is written and shared in the following frame.
  EXPECT_TRUE(Painting());
  EXPECT_EQ(object_->displayObject().paintingMargin(), 0);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_THAT(Shares(), IsEmpty());

  Step();
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Error), IsEmpty());
  EXPECT_THAT(Shares(), ElementsAre(Quoted(path)));
  EXPECT_FALSE(Painting());
  auto image = platform::DecodeImage(Read(path));
  ASSERT_TRUE(image);
  // The picture has the size of the object set in the constructor, 40x30, and not that of the
  // screen.
  EXPECT_EQ(image->width, 40);
  EXPECT_EQ(image->height, 30);
  // JPEG is lossy, so the colour is compared with a tolerance. It also stores no alpha, so the
  // decoded picture is opaque.
  EXPECT_NEAR(image->rgba[0], 128, 3);
  EXPECT_EQ(image->rgba[3], 255);
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  // The same day: shared at once, nothing captured.
  platform::Trace().Clear();
  // The file from the first capture exists and is from the same day, so the share happens inside
  // the call, with no frame in between.
  EXPECT_EQ(Shoot(42, object_), path);
  EXPECT_THAT(Shares(), ElementsAre(Quoted(path)));
  EXPECT_FALSE(Painting());
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Error), IsEmpty());
}

TEST_F(ScreenShotTest, AFileOfTheSameNameFromAnotherDayIsCapturedAgain) {
  SetToday(2025, 1, 12);
  // Role 4 on 2025-1-12 and on 2025-11-2 both give "42025112.jpg", because month and day carry no
  // leading zeros.
  const std::string january = Shoot(4, object_);
  Step();
  SetToday(2025, 11, 2);
  // The January capture was shared too; its entry must go so that an immediate share of the old
  // file would show up.
  platform::Trace().Clear();
  EXPECT_EQ(Shoot(4, object_), january);  // the name cannot tell the two days apart
  EXPECT_THAT(Shares(), IsEmpty());
  // Painting mode without a share means that a new capture has begun: an existing file of the
  // right name is not enough to be reused.
  EXPECT_TRUE(Painting());
  Step();
  EXPECT_THAT(Shares(), ElementsAre(Quoted(january)));
}

TEST_F(ScreenShotTest, AFailedCaptureLogsSharesNothingAndLeavesPaintingMode) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> spoil;  // between the two frames
    const char* error;
  };
  // The first row puts a directory where the temporary file should go, so that writing fails. The
  // row that disposes the object has to stay last, because object_ is not made anew between rows.
  const std::vector<Case> cases = {
      {"unwritable", [](const std::string& path) { fs::create_directories(path + ".tmp"); }, "cannot write"},
      {"disposed", [this](const std::string&) { object_->Dispose(); }, "disposed"},
  };
  // A new role per row gives a new file name, "1202535.jpg" and then "2202535.jpg", so the
  // directory left by the first row cannot affect the second.
  int role = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ElementsAre demands exactly one error per row, so the one from the row before must not be
    // counted.
    platform::Console().ClearEntries();
    const std::string path = Shoot(role++, object_);
    c.spoil(path);
    Step();
    EXPECT_THAT(Shares(), IsEmpty());
    EXPECT_FALSE(Painting());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_THAT(platform::Console().Messages(platform::LogType::Error), ElementsAre(HasSubstr(c.error)));
  }
}

TEST_F(ScreenShotTest, EachStageCameraCarriesItsOwnScreenShot) {
  // This is a handle and not an owner: it turns false once the component is gone, which the check
  // after Stage::Dispose relies on.
  auto first = platform::StageCamera::uIScreenShot;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->OwnerHandle(), platform::StageCamera::camera()->OwnerHandle());
  EXPECT_TRUE(platform::StageCamera::camera()->Settings().orthographic);
  platform::Stage::Dispose();
  // The new stage makes a new camera, and the hook runs again for it; the static uIScreenShot must
  // then point at the new component and not at the destroyed one.
  platform::Stage::Instantiate();
  EXPECT_FALSE(first);
  ASSERT_TRUE(platform::StageCamera::uIScreenShot);
  EXPECT_EQ(platform::StageCamera::uIScreenShot->OwnerHandle(),
            platform::StageCamera::camera()->OwnerHandle());
}

}  // namespace
}  // namespace zt::ui
