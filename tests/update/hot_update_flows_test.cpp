#include "update/versions/hot_update_flows.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "content_fixture.hpp"
#include "loading_view_fixture.hpp"
#include "logging/log.hpp"
#include "logging/log_testing.hpp"
#include "update/versions/file_version_list.hpp"
#include "update/versions/version_files.hpp"

namespace zt::update {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class HotUpdateFlowsTest : public testing::ContentTest {
 protected:
  HotUpdateFlowsTest() {
    // Counts entries into the game, so a test can tell a flow that lets the player in from one
    // that restarts.
    Hooks().gotoGame = [this] { ++gameEntered; };
  }
  bool Logged(const std::string& text) const {
    for (const auto& e : platform::Console().Entries())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }
  // The installed list is kept gzip-compressed, so it is unpacked here before it can be compared
  // with the plain text given to WriteRemoteList.
  std::string InstalledList() const {
    util::Bytes gz = util::ReadFileBytes(Documents() / "Bundles/Android/version_list");
    util::Bytes text = util::GzipDecompress(gz);
    return std::string(text.begin(), text.end());
  }
  // When no restart comes in time, the console messages are added as failures, so the report shows
  // why the flow got stuck. The caller still has to assert on the result to stop the test.
  bool RunUntilRestart() {
    if (FramesUntil([&] { return restarts > 0; })) return true;
    for (const auto& e : platform::Console().Entries()) ADD_FAILURE() << "console: " << e.message;
    return false;
  }
  int gameEntered = 0;
};

// Package: a, b. Documents: c at the target's content. Target: a unchanged, b and d changed or new.
TEST_F(HotUpdateFlowsTest, HotUpdateFetchesOnlyChangedFilesSavesTheVersionAndRestarts) {
  WritePackageList(Line("Bundles/Android/a.bundle", "A") + Line("lua/b.lua", "B"));
  WriteDocument("Bundles/Android/c.bundle", "C2");
  // Four lines give two downloads: a matches the package and c matches the document, while b went
  // from B to B2 and d exists nowhere yet.
  const std::string remote = Line("Bundles/Android/a.bundle", "A") + Line("lua/b.lua", "B2") +
                             Line("Bundles/Android/c.bundle", "C2") + Line("Bundles/Android/d.bundle", "D");
  WriteRemoteList(remote);
  WriteContent("lua/b.lua", "B2");
  WriteContent("Bundles/Android/d.bundle", "D");
  host->StartRoutine(HotUpdateFlows::HotUpdate());
  ASSERT_TRUE(RunUntilRestart());
  EXPECT_THAT(FilesServed(),
              UnorderedElementsAre(FilePath("lua/b.lua"), FilePath("Bundles/Android/d.bundle")));
  EXPECT_EQ(ReadDocument("lua/b.lua"), "B2");
  EXPECT_EQ(ReadDocument("Bundles/Android/d.bundle"), "D");
  // An unchanged file is still read from the package, so no copy of it may appear in the
  // documents.
  EXPECT_FALSE(DocumentExists("Bundles/Android/a.bundle"));
  EXPECT_EQ(ReadDocument("version.txt"), "1.1.5");
  EXPECT_EQ(InstalledList(), remote);
  EXPECT_EQ(restarts, 1);
}

TEST_F(HotUpdateFlowsTest, HotUpdateWithNothingToFetchSavesAndRestartsAtOnce) {
  WritePackageList(Line("lua/b.lua", "B"));
  WriteRemoteList(Line("lua/b.lua", "B"));
  host->StartRoutine(HotUpdateFlows::HotUpdate());
  ASSERT_TRUE(RunUntilRestart());
  EXPECT_TRUE(FilesServed().empty());
  EXPECT_TRUE(Logged("download_files is up to date"));
  EXPECT_EQ(ReadDocument("version.txt"), "1.1.5");
}

// The list's address is an engine console line: it shows whatever the framework logger drops.
TEST_F(HotUpdateFlowsTest, TheListAddressGoesToTheEngineConsoleAtAnyLogLevel) {
  struct LevelGuard {
    ~LevelGuard() { logging::ResetLogState(); }
  } guard;
  logging::Log::SetLevel(logging::LogLevel::Error);
  WritePackageList(Line("lua/b.lua", "B"));
  WriteRemoteList(Line("lua/b.lua", "B"));
  host->StartRoutine(HotUpdateFlows::HotUpdate());
  ASSERT_TRUE(RunUntilRestart());
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log),
              Contains("下载version list->" + server.Url() + ListPath()));
}

TEST_F(HotUpdateFlowsTest, RejectedListsAreRetriedAndNothingIsWrittenOutsideTheDocuments) {
  const std::string md5 = Md5("evil");
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"not gzip", "plain=" + md5 + "=4\n"},
      {"escaping name", Gzip("../../evil.txt=" + md5 + "=4\n")},
      {"absolute name", Gzip((Documents().parent_path() / "evil.txt").string() + "=" + md5 + "=4\n")},
      {"file named twice", Gzip("lua/x.lua=" + md5 + "=4\nlua/x.lua=" + md5 + "=4\n")},
      {"not UTF-8", Gzip("lua/\xff.lua=" + md5 + "=4\n")},
  };
  // The files named by the bad lists really are on the server. A flow that accepted such a list
  // could therefore fetch them, and an empty FilesServed shows that the list itself was refused.
  WriteContent("evil.txt", "evil");
  WriteContent("lua/x.lua", "evil");
  WriteRemoteList(Line("lua/x.lua", "evil"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarts, console entries and the server log outlive a case, so they are cleared first;
    // otherwise the previous recovery would satisfy the checks below.
    restarts = 0;
    platform::Console().ClearEntries();
    server.host.ClearLog();
    server.host.ReplaceBody(ListPath(), c.body);
    platform::RoutineHandle run = host->StartRoutine(HotUpdateFlows::HotUpdate());
    // A second request in the log means the first answer was rejected and the same routine asked
    // again, without a restart in between.
    ASSERT_TRUE(FramesUntil([&] { return server.host.Log().size() >= 2; })) << "the list is fetched again";
    EXPECT_TRUE(Logged("Get remote version list failed"));
    EXPECT_TRUE(FilesServed().empty());
    EXPECT_EQ(restarts, 0);
    // Dropping the replaced body brings back the valid list written before the loop, and the
    // routine that is still retrying then completes the update.
    server.host.ClearFaults();
    ASSERT_TRUE(RunUntilRestart());
    EXPECT_EQ(ReadDocument("lua/x.lua"), "evil");
    EXPECT_TRUE(StrayFiles().empty()) << StrayFiles().front();
    // Left in place, the file would already have the target's content in the next case, and the
    // read after recovery would pass without a download.
    std::filesystem::remove(Documents() / "lua/x.lua");
  }
}

TEST_F(HotUpdateFlowsTest, PreDownloadRunsBehindTheGameAndALaterStartTransfersTheFiles) {
  WritePackageList(Line("lua/a.lua", "A") + Line("lua/b.lua", "B"));
  WriteDocument("lua/b.lua", "B2");  // installed already at the target's content
  WriteRemoteList(Line("lua/a.lua", "A2") + Line("lua/b.lua", "B2") + Line("lua/n.lua", "N"));
  WriteContent("lua/a.lua", "A2");
  WriteContent("lua/n.lua", "N");

  host->StartRoutine(HotUpdateFlows::PreUpdate());
  ASSERT_TRUE(FramesUntil([&] { return gameEntered == 1; }));
  ASSERT_TRUE(FramesUntil([&] {
    return FilesServed().size() == 2 && DocumentExists("PreHotUpdate/lua/n.lua") &&
           DocumentExists("PreHotUpdate/lua/a.lua");
  }));
  // A few more frames give a wrongly triggered install or restart the chance to show before its
  // absence is checked.
  for (int i = 0; i < 5; ++i) engine().RunFrame();
  EXPECT_FALSE(DocumentExists("lua/a.lua")) << "nothing is installed by the pre-download itself";
  EXPECT_EQ(restarts, 0);

  // The next start: both files wait verified, so they are moved into place.
  server.host.ClearLog();
  FileVersionList list(std::string(VersionFiles::PreHotUpdateDir), true);
  platform::RoutineHandle prepare = host->StartRoutine(list.Prepare());
  ASSERT_TRUE(FramesUntil([&] { return !prepare.Running(); }));
  // Empty here means that nothing is left to fetch; the files that wait in the pre-download folder
  // are still found in AllDownloadFiles.
  EXPECT_TRUE(list.NeedDownloadFiles.empty());
  std::vector<std::string> waiting;
  for (const auto& f : list.AllDownloadFiles) waiting.push_back(f.Name);
  EXPECT_THAT(waiting, ElementsAre("lua/a.lua", "lua/n.lua")) << "an installed file is listed in neither";

  // The same call as before takes the other path, because its files are now complete: it moves
  // them and restarts, and gameEntered stays at 1.
  host->StartRoutine(HotUpdateFlows::PreUpdate());
  ASSERT_TRUE(RunUntilRestart());
  EXPECT_TRUE(FilesServed().empty());
  EXPECT_EQ(ReadDocument("lua/a.lua"), "A2");
  EXPECT_EQ(ReadDocument("lua/n.lua"), "N");
  EXPECT_FALSE(DocumentExists("PreHotUpdate"));
  EXPECT_EQ(ReadDocument("version.txt"), "1.1.5");
  EXPECT_EQ(gameEntered, 1);
}

// With the loading view open, as the version check leaves it for the flows.
class HotUpdateFlowsOnTheViewTest : public HotUpdateFlowsTest {
 protected:
  HotUpdateFlowsOnTheViewTest() {
    // The resources have to be installed before Open, which builds the view from them. The view is
    // held in static state, so it is reset both here and in the destructor to keep tests apart.
    platform::BuiltinResources::Install(kShipped, Package());
    ResetView();
    HULoading::Open();
  }
  ~HotUpdateFlowsOnTheViewTest() override { ResetView(); }
  // Picks the alerts out of the root's children by cast and keeps the child order, so back() is
  // the alert furthest along in the root.
  static std::vector<std::string> DialogTexts() {
    std::vector<std::string> texts;
    for (const auto& child : platform::GRoot::inst().children())
      if (auto alert = std::dynamic_pointer_cast<HotUpdate::UI_Alert>(child))
        texts.push_back(alert->m_content->text());
    return texts;
  }
};

TEST_F(HotUpdateFlowsOnTheViewTest, AFlowThatCannotSaveTheVersionShowsTheFailureDialogInsteadOfWaiting) {
  WritePackageList(Line("lua/b.lua", "B"));
  WriteRemoteList(Line("lua/b.lua", "B2"));
  WriteDocument("lua/b.lua", "B2");               // the hot update has nothing to fetch
  WriteDocument("PreHotUpdate/lua/b.lua", "B2");  // the pre-download's copy waits verified
  // Writing a file below version.txt turns that name into a folder, which makes the save fail
  // after the rest of the flow has had nothing to download.
  WriteDocument("version.txt/in-the-way", "");    // a folder where the version file goes
  const struct {
    const char* name;
    // A routine is used up by running it, so each case holds a function that makes a fresh one.
    std::function<platform::Routine()> flow;
  } cases[] = {
      {"hot update", [] { return HotUpdateFlows::Reported(HotUpdateFlows::HotUpdate()); }},
      {"pre-download", [] { return HotUpdateFlows::Reported(HotUpdateFlows::PreUpdate()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A dialog from the first case may still be on the root, so the wait is for the number to grow
    // and not for any dialog to exist.
    const std::size_t before = DialogTexts().size();
    host->StartRoutine(c.flow());
    ASSERT_TRUE(FramesUntil([&] { return DialogTexts().size() > before; }));
    EXPECT_THAT(DialogTexts().back(), ::testing::HasSubstr("errCode:"));
    EXPECT_THAT(DialogTexts().back(), ::testing::HasSubstr("version.txt"));
    EXPECT_EQ(restarts, 0);
  }
}

// A local copy that is missing or wrong stays so: the transfer gives up at once, and the next
// check downloads normally instead of passing over the same file for ever.
TEST_F(HotUpdateFlowsTest, TransferWithAMissingOrDamagedSourceIsAbandonedCleanly) {
  const struct {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"missing", [] {}},
      {"damaged", [this] { WriteDocument("PreHotUpdate/lua/bad.lua", "not G"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restarts = 0;
    WriteDocument("version.txt", "1.0.0");
    WriteDocument("Bundles/Android/version_list", Gzip("old"));
    WriteDocument("lua/bad.lua", "installed");
    WriteDocument("PreHotUpdate/lua/a.lua", "A2");
    c.spoil();
    FileVersion present{"lua/a.lua", "", Md5("A2"), 2, 0};
    FileVersion bad{"lua/bad.lua", "", Md5("G"), 1, 0};
    platform::RoutineHandle run =
        host->StartRoutine(HotUpdateFlows::TransferPreHotUpdateFiles("lua/a.lua=x=2\n", {present, bad}));
    ASSERT_TRUE(RunUntilRestart());
    ASSERT_TRUE(FramesUntil([&] { return !run.Running(); }));
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(DocumentExists("PreHotUpdate"));
    EXPECT_FALSE(DocumentExists("Bundles/Android/version_list"));
    EXPECT_EQ(ReadDocument("version.txt"), "1.0.0");
    EXPECT_EQ(ReadDocument("lua/bad.lua"), "installed");
    EXPECT_TRUE(Logged(std::string("pre-downloaded file ") + c.name));
  }
}

// The second pass moves the file into place; the transfer then resets the version state, so the
// next check reports the package version and finds the files in place.
TEST_F(HotUpdateFlowsTest, TransferInWhichOneFileFailsOnceEndsWithTheVersionStateReset) {
  WriteDocument("version.txt", "1.0.0");
  WriteDocument("Bundles/Android/version_list", Gzip("old"));
  WriteDocument("PreHotUpdate/lua/a.lua", "A2");
  WriteDocument("PreHotUpdate/lua/b.lua", "B2");
  WriteDocument("lua/b.lua/in-the-way", "");  // a folder where the file goes: its write fails
  FileVersion a{"lua/a.lua", "", Md5("A2"), 2, 0};
  FileVersion b{"lua/b.lua", "", Md5("B2"), 2, 0};
  host->StartRoutine(HotUpdateFlows::TransferPreHotUpdateFiles(Line("lua/a.lua", "A2"), {a, b}));
  ASSERT_TRUE(FramesUntil([&] { return Logged("transfer files failed files: 1"); }));
  EXPECT_EQ(restarts, 0);
  std::filesystem::remove_all(Documents() / "lua/b.lua");
  ASSERT_TRUE(RunUntilRestart());
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(ReadDocument("lua/a.lua"), "A2");
  EXPECT_EQ(ReadDocument("lua/b.lua"), "B2");
  EXPECT_FALSE(DocumentExists("PreHotUpdate"));
  EXPECT_FALSE(DocumentExists("Bundles/Android/version_list"));
  EXPECT_EQ(ReadDocument("version.txt"), "1.0.0");
  EXPECT_EQ(ReadDocument("transfered_version.txt"), "1.0.0");
}

}  // namespace
}  // namespace zt::update
