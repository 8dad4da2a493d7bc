// The client booted on the example package against the gate and the devservers' content host:
// a HotUpdate answer downloads only the changed files, installs them with the list and the
// version, restarts, and the next check finds the target installed and enters the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "boot_against_gate.hpp"
#include "devservers/content_host.hpp"
#include "resources/package_builder.hpp"
#include "update/hooks.hpp"
#include "util/file_ops.hpp"
#include "util/gzip.hpp"
#include "util/md5.hpp"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;
using devservers::CheckUpdateAnswer;
using ::testing::UnorderedElementsAre;

CheckUpdateAnswer Answer(std::string type, std::string target) {
  CheckUpdateAnswer answer;
  answer.updateType = std::move(type);
  answer.target = std::move(target);
  return answer;
}

class HotUpdateE2ETest : public BootAgainstGateTest {
 protected:
  static constexpr const char* kFolder = "/increment/1.0/";

  HotUpdateE2ETest() : content_(temp().Path() / "content"), server(content_) {
    update::FlowHooks().finishHotUpdate = [this] { main->FinishHotUpdate(); };
  }
  ~HotUpdateE2ETest() override { update::FlowHooks() = {}; }

  void Serve(const std::string& name, const std::string& bytes) {
    const fs::path file = content_ / (std::string(kFolder).substr(1) + name);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    list_ += name + "=" + util::Md5Hex(util::AsBytes(bytes)) + "=" + std::to_string(bytes.size()) + "\n";
  }
  void ServeList(const std::string& target) {
    util::Bytes gz = util::GzipCompress(util::AsBytes(list_));
    const fs::path file =
        content_ / (std::string(kFolder).substr(1) + "Bundles/Android/version_list_" + target);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(gz.begin(), gz.end());
  }
  // The gate from Configure, the hot-update host pointed at the content host.
  void PointAtContentHost() {
    Configure("Develop", {&gate});
    nlohmann::ordered_json root;
    root["Develop"] = {{"Gate", gate.Url()}, {"Hotupdate", server.Url()}, {"WhiteHotupdate", server.Url()}};
    WritePackage("config.json", root.dump(2));
  }
  std::string Document(const std::string& relative) const { return temp().Read("persistent/" + relative); }
  std::vector<std::string> FilesServed() const {
    std::vector<std::string> files;
    for (const auto& p : server.host.Log())
      if (p.find("version_list_") == std::string::npos) files.push_back(p);
    return files;
  }

  void RunUpdate(bool wrongOnce);

  fs::path content_;
  devservers::ContentHostServer server;
  std::string list_;
};

// Runs the update of Lua/init.lua and the 1.0.1 manifest; `wrongOnce` makes the host serve a
// wrong body of the script once, so it is fetched again in a second pass.
void HotUpdateE2ETest::RunUpdate(bool wrongOnce) {
  Install("1.0.0", "1.0.0");
  PointAtContentHost();
  const std::string packaged = temp().Read("package/Lua/init.lua");
  const std::string script = "e2eUpdatedGame = (e2eUpdatedGame or 0) + 1\n" + packaged;
  resources::PackageSpec next;
  next.version = "1.0.1";
  const resources::PackageTree tree = resources::BuildPackage(next);
  const std::string manifest = tree.BundlesFolder() + tree.manifestBundle;
  Serve("Lua/init.lua", script);
  Serve(manifest, tree.files.at(manifest));
  // Unchanged against the package: listed, never fetched.
  for (const auto& line : {std::string("Bundles/Android/confs_ab5c4575c342ac4bab45264bfb350bfd")}) {
    util::Bytes bytes = util::ReadFileBytes(temp().Path() / "package" / line);
    Serve(line, std::string(bytes.begin(), bytes.end()));
  }
  ServeList("1.0.1");
  gate.checkUpdate.SetAnswers({Answer("3", "1.0.1"), Answer("0", "1.0.1")});

  if (wrongOnce) server.host.WrongBody(std::string(kFolder) + "Lua/init.lua", 1);
  Boot();
  // The restart's check finds the target installed and enters the game.
  ASSERT_TRUE(RunUntil([&] { return gate.checkUpdate.RequestCount() == 2 && GameEntered(); }, 60))
      << ConsoleText();

  std::vector<std::string> expected = {std::string(kFolder) + "Lua/init.lua",
                                       std::string(kFolder) + manifest};
  if (wrongOnce) expected.push_back(std::string(kFolder) + "Lua/init.lua");
  EXPECT_THAT(FilesServed(), ::testing::UnorderedElementsAreArray(expected));
  EXPECT_EQ(Document("version.txt"), "1.0.1");
  util::Bytes installedList =
      util::GzipDecompress(util::ReadFileBytes(temp().Path() / "persistent/Bundles/Android/version_list"));
  EXPECT_EQ(std::string(installedList.begin(), installedList.end()), list_);
  EXPECT_EQ(Document("Lua/init.lua"), script);
  EXPECT_EQ(util::Md5HexOfFile(temp().Path() / "persistent" / manifest),
            util::Md5Hex(util::AsBytes(tree.files.at(manifest))));
  EXPECT_EQ(gate.checkUpdate.RequestCount(), 2u);
}

TEST_F(HotUpdateE2ETest, HotUpdateInstallsOnlyTheChangedFilesAndRestartsIntoTheGame) {
  RunUpdate(false);
}

TEST_F(HotUpdateE2ETest, AFileServedWrongOnceIsFetchedAgainAndTheVersionIsKept) {
  RunUpdate(true);
}

}  // namespace
}  // namespace zt::testing
