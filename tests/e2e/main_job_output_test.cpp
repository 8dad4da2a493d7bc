// What a newcomer sees of the main job: the story of the run on the terminal and a summary at the
// end, every engine console line in the run folder's client.log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "built_programs.hpp"
#include "support/run_command.hpp"
#include "support/temp_dir.hpp"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class MainJobOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* app : kMainJobApps)
      ASSERT_TRUE(fs::exists(BuiltApp(app))) << "build the apps first: " << app;
  }
  TempDir run_;
};

TEST_F(MainJobOutputTest, TerminalTellsTheStoryAndTheLogKeepsEverything) {
  const auto [status, terminal] = RunMainJob(run_.Path());
  ASSERT_EQ(status, 0) << terminal;

  EXPECT_THAT(terminal, HasSubstr("[loading] check version"));
  EXPECT_THAT(terminal, HasSubstr("[loading] downloading 100%"));
  EXPECT_THAT(terminal, HasSubstr("GreetingReply #1: welcome, client 1.0.1"));
  for (const char* dump : {"AFEvent:", "FirebaseEvent:", "key:  value:", "\"device_id\"", "====="})
    EXPECT_THAT(terminal, Not(HasSubstr(dump))) << dump;
  EXPECT_THAT(terminal, HasSubstr("  version:   1.0.0 -> 1.0.1\n"));
  EXPECT_THAT(terminal, ::testing::ContainsRegex("  downloads: [0-9]+ files?, [0-9.]+ [KMi]*B(ytes)? in "));
  EXPECT_THAT(terminal, HasSubstr("  restart:   yes\n  game:      entered\n  exit:      0\n"));
  const fs::path log = run_.Path() / "client.log";
  EXPECT_THAT(terminal, HasSubstr("  log:       " + log.string() + "\n"));

  // The log holds the whole console: the dumps the terminal leaves out, and every console line
  // that the terminal showed, in the same order.
  const std::string logText = ReadWholeFile(log);
  EXPECT_THAT(logText, HasSubstr("AFEvent: launchgame"));
  EXPECT_THAT(logText, HasSubstr("下载version list->"));
  std::size_t from = 0;
  for (const auto& line : Lines(terminal)) {
    const bool consoleLine = line.rfind("Init: ", 0) == 0 || line.rfind("Network: ", 0) == 0 ||
                             line.rfind("[warning] ", 0) == 0 || line.rfind("[error] ", 0) == 0;
    if (!consoleLine) continue;
    const auto at = logText.find(line + "\n", from);
    ASSERT_NE(at, std::string::npos) << "not in the log (in this order): " << line;
    from = at + line.size();
  }
}

TEST_F(MainJobOutputTest, SecondRunFindsTheContentInPlace) {
  ASSERT_EQ(RunMainJob(run_.Path()).first, 0);
  const auto [status, terminal] = RunMainJob(run_.Path());
  ASSERT_EQ(status, 0) << terminal;
  EXPECT_THAT(terminal,
              HasSubstr("  version:   1.0.1\n  downloads: none\n  restart:   no\n  game:      entered\n"
                        "  exit:      0\n"))
      << terminal;
}

}  // namespace
}  // namespace zt::testing
