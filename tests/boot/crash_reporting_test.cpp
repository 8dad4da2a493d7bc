// The crash-reporter set-up inside the boot: the version files come through the resource
// manager, and the reports are named after the player context the scripts keep in the boot
// component's data cache.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "boot/main.hpp"
#include "boot/start_game.hpp"
#include "boot_fixture.hpp"
#include "platform/core/log_console.hpp"
#include "platform/crash/crash_agent.hpp"

namespace zt::boot {
namespace {

using platform::CrashReport;
using platform::CrashSeverity;
using ::testing::ElementsAre;

class CrashReportingTest : public BootTest {
 protected:
  ~CrashReportingTest() override {
    for (const char* key : {"ServerId", "PlayerId", "GameVersion"}) Main::DelData(key);
  }

  void BootIntoGame() {
    StartGame(engine(), temp().Path() / "package");
    Step(3, 0.3);
  }
};

TEST_F(CrashReportingTest, TheBootLabelsTheAgentWithThePackageAndDocumentVersions) {
  temp().Write("package/version.txt", "1.0.0\n");
  temp().Write("persistent/version.txt", "1.0.5");  // the document copy of a hot update
  BootIntoGame();
  ASSERT_TRUE(platform::Crash().Initialized());
  EXPECT_EQ(platform::Crash().AppId(), "2f60b1a874");  // the fixture's stage is "Develop"
  EXPECT_EQ(platform::Crash().Defaults().version, "1.0.0\n-1.0.5");
}

TEST_F(CrashReportingTest, AReportCarriesThePlayerContextTheScriptsSet) {
  BootIntoGame();
  RunLua(R"(
    local main = Zentharo.Main.Instance
    main:SetData("ServerId", "7")
    main:SetData("PlayerId", "42")
    main:SetData("GameVersion", "1.0.3")
  )");
  platform::Console().Write(platform::LogType::Error, "attempt to call a nil value", "game.lua:3");
  EXPECT_THAT(platform::Crash().Reports(),
              ElementsAre(CrashReport{"ServerId: 7 , PlayerId: 42 , GameVersion: 1.0.3",
                                      "attempt to call a nil value", "game.lua:3", CrashSeverity::Error}));
}

}  // namespace
}  // namespace zt::boot
