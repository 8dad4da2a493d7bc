// The main road as a user runs it: scripts/run-main-job makes the example content, starts the
// local servers and runs the built client, which hot-updates the package, restarts into the
// updated Lua game, talks to the game server and quits.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "e2e/built_programs.hpp"
#include "support/run_command.hpp"
#include "support/temp_dir.hpp"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kContentFolder = "increment/1.0";
constexpr const char* kListName = "Bundles/Android/version_list_1.0.1";

// The GET paths the content host logged, in order.
std::vector<std::string> ContentGets(const std::string& log) {
  std::vector<std::string> gets;
  std::istringstream lines(log);
  const std::string prefix = "content GET ";
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) gets.push_back(line.substr(prefix.size()));
  return gets;
}

class MainRoadTest : public ::testing::Test {
 protected:
  // Files of the content folder that the package lacks or holds with other bytes: what a hot
  // update to the content's version has to download, besides the list itself.
  std::set<std::string> ChangedFiles() const {
    std::set<std::string> changed;
    const fs::path content = run_ / "content" / kContentFolder;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
      if (!entry.is_regular_file()) continue;
      const std::string relative = fs::relative(entry.path(), content).generic_string();
      if (relative == kListName) continue;
      const fs::path packaged = run_ / "package" / relative;
      if (!fs::exists(packaged) || ReadWholeFile(packaged) != ReadWholeFile(entry.path()))
        changed.insert(relative);
    }
    return changed;
  }

  TempDir run_;
};

TEST_F(MainRoadTest, HotUpdatesRestartsAndTalksToTheGameServer) {
  for (const char* app : kMainJobApps)
    ASSERT_TRUE(fs::exists(BuiltApp(app))) << "build the apps first: " << app;

  const auto [status, output] = RunMainJob(run_.Path());
  ASSERT_EQ(status, 0) << output;

  // The updated game runs after the restart; the server decodes its protocol-buffer greeting and
  // the game decodes the reply, which carries the greeting back.
  const auto updated = output.find("Init: updated content 1.0.1");
  ASSERT_NE(updated, std::string::npos) << output;
  const auto received = output.find("Network: received packet", updated);
  ASSERT_NE(received, std::string::npos) << output;
  const std::string reply = output.substr(received, output.find('\n', received) - received);
  EXPECT_NE(reply.find("GreetingReply #1: welcome, client 1.0.1 (greeting 1, echo: hello from the Lua game)"),
            std::string::npos)
      << reply;
  const std::string serverLog = ReadWholeFile(run_ / "devservers.log");
  EXPECT_NE(serverLog.find("game: Greeting #1: hello from the Lua game"), std::string::npos) << serverLog;

  // The content host served the list and exactly the changed files, each once.
  const std::set<std::string> changed = ChangedFiles();
  ASSERT_FALSE(changed.empty());
  std::multiset<std::string> expected;
  expected.insert(std::string("/") + kContentFolder + "/" + kListName);
  for (const auto& file : changed) expected.insert(std::string("/") + kContentFolder + "/" + file);
  const auto gets = ContentGets(serverLog);
  EXPECT_EQ(std::multiset<std::string>(gets.begin(), gets.end()), expected);

  // Each changed file is installed in the data folder with the content's bytes.
  for (const auto& file : changed)
    EXPECT_EQ(ReadWholeFile(run_ / "data" / file), ReadWholeFile(run_ / "content" / kContentFolder / file))
        << file;

  EXPECT_EQ(ReadWholeFile(run_ / "data" / "version.txt"), "1.0.1");
}

}  // namespace
}  // namespace zt::testing
