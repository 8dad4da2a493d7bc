// The example package's Lua game, booted as the runner boots it: from Main through the version
// check into "Init", a Lua-driven component, an event, and the quit after five frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "boot/start_game.hpp"
#include "boot_fixture.hpp"
#include "platform/engine/application.hpp"
#include "resources/package_builder.hpp"

namespace zt::boot {
namespace {

using ExampleGameTest = BootTest;

TEST_F(ExampleGameTest, BootsIntoTheLuaGameAndQuitsAfterFiveFrames) {
  const auto package = std::filesystem::path(ZT_SOURCE_DIR) / "examples" / "package";
  // The fixture's copy of the package, with the example game's scripts packed again.
  for (const auto& [path, code] : resources::ReadScripts(package / "Lua")) WriteScript(path, code);
  StartGame(engine(), package);
  int frames = 0;
  while (!platform::Application::QuitRequested() && frames < 200) {
    Step(1, 0.1);
    ++frames;
  }
  ASSERT_TRUE(platform::Application::State().quit.has_value());
  EXPECT_EQ(platform::Application::State().quit->code, 0);

  std::vector<std::string> printed;
  for (const auto& line : ConsoleMessages())
    if (line.rfind("Init:", 0) == 0 || line.rfind("Ticker:", 0) == 0) printed.push_back(line);
  EXPECT_EQ(printed.front(), "Init: the Lua game starts");
  EXPECT_TRUE(std::find(printed.begin(), printed.end(), "Init: Heartbeat 1 received: tick") != printed.end());
  EXPECT_TRUE(std::find(printed.begin(), printed.end(), "Init: Heartbeat 5 received: tick") != printed.end());
  EXPECT_EQ(printed.back(), "Ticker: 5 frames done, quitting");
}

}  // namespace
}  // namespace zt::boot
