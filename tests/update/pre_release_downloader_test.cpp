/*
 * Runs the pre-release downloader against a host serving test files and checks its decisions, its
 * download, the pace of its comparison, its handling of a bad list and the final transfer. Each
 * test lays out its state on disk first, on the host, in the package or in the documents folder,
 * because the downloader reads the saved and package lists in its constructor. Routines are then
 * driven to their end through Run, or frame by frame where the pacing is the point. Results are
 * read from the documents folder, the host's request log, the console and the recorded funnel
 * steps. Console and request log keep growing, so a test clears them before the part it judges.
 */
#include "update/versions/pre_release_downloader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "content_fixture.hpp"
#include "sdk/java_calls.hpp"

namespace zt::update {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kRelease = "2.6.0";

// The flag is set only once the co_await has returned, so it stays false while the inner routine
// is still waiting. The routine is taken by value and lives in this coroutine's frame; the flag is
// only pointed to and must outlive it.
platform::Routine Finishing(platform::Routine inner, bool* done) {
  co_await std::move(inner);
  *done = true;
}

class PreReleaseTest : public testing::ContentTest {
 protected:
  // A file of the pre-release version's flat folder on the host.
  void WriteRelease(const std::string& name, const std::string& content) const {
    // A name may hold subfolders: "sub/d.bundle" becomes 2.6.0/sub/d.bundle below the content
    // folder, so the parents are created first.
    const fs::path file = contentDir_ / kRelease / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  void WriteReleaseList(const std::string& text) const {
    // The list is stored gzip-compressed and under Bundles/Android, while the bundles it names sit
    // directly in the version folder.
    WriteRelease("Bundles/Android/version_list", Gzip(text));
  }
  static std::string ReleaseListPath() {
    // Has the leading slash of the paths in the host's request log, so the same text serves for
    // log checks, for faults and for the end of the full URL.
    return std::string("/") + kRelease + "/Bundles/Android/version_list";
  }
  // The two files are independent. A version without a list stands for a download that was begun
  // but not finished; the presence of the list is what makes it count as finished. Nothing is
  // deleted here, so a caller that wants a clean state clears the folder first.
  void SaveState(const std::optional<std::string>& version, bool list) const {
    if (version) WriteDocument("PreReleaseUpdate/version.txt", *version);
    if (list) WriteDocument("PreReleaseUpdate/version_list", Gzip(""));
  }

  // Runs the routine on the host component to its end; false when it ends with an error.
  bool Run(platform::Routine routine) {
    bool done = false;
    host->StartRoutine(Finishing(std::move(routine), &done));
    if (!FramesUntil([&] { return done; })) return false;
    // Ending is not enough: an error or exception message anywhere in the console also makes the
    // result false. That includes messages from before this call, unless the console was cleared.
    return platform::Console().Messages(platform::LogType::Exception).empty() &&
           platform::Console().Messages(platform::LogType::Error).empty();
  }

  // Searches the entries of every log type and accepts the text anywhere within a message.
  bool Logged(const std::string& text) const {
    for (const auto& e : platform::Console().Entries())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }
  // The funnel steps in the order the client reported them.
  static std::vector<std::string> FunnelSteps() {
    // The prefix includes the opening quote of the first argument, so the step is the text from
    // there to the next quote. A call such as requestFireBaseEvent(SSS)V "some_step", "", ""
    // yields some_step; calls to other methods are skipped.
    const std::string prefix = "requestFireBaseEvent(SSS)V \"";
    std::vector<std::string> steps;
    for (const auto& call : testing::ActivityCalls())
      if (call.starts_with(prefix))
        steps.push_back(call.substr(prefix.size(), call.find('"', prefix.size()) - prefix.size()));
    return steps;
  }
  // Unpacks the saved file, so that it can be compared with the plain text given to
  // WriteReleaseList.
  std::string SavedList() const {
    return util::ToText(
        util::GzipDecompress(util::ReadFileBytes(Documents() / "PreReleaseUpdate/version_list")));
  }
  // One element for each request of the list, so a retry would show as a second element.
  std::vector<std::string> ListFetches() const {
    std::vector<std::string> fetches;
    for (const auto& path : server.host.Log())
      if (path == ReleaseListPath()) fetches.push_back(path);
    return fetches;
  }
};

TEST_F(PreReleaseTest, DecisionsFollowTheSavedVersionAndList) {
  struct Case {
    const char* name;
    std::string remote;
    std::optional<std::string> saved;
    bool savedList;
    std::string installed;
    bool needDownload;
  };
  // With nothing saved, the announced version is compared with the installed one; a saved 2.5.0
  // does not stop 2.6.0 even though its list is there, and a saved 2.7.0 blocks the older 2.6.0.
  // Only for the same version does the list decide whether work is left.
  const Case cases[] = {
      {"saved but unfinished", "2.6.0", "2.6.0", false, "2.5.0", true},
      {"saved and finished", "2.6.0", "2.6.0", true, "2.5.0", false},
      {"already installed", "2.6.0", std::nullopt, false, "2.6.0", false},
      {"nothing announced", "0.0.0", std::nullopt, false, "0.0.0", false},
      {"newer than the saved one", "2.6.0", "2.5.0", true, "2.5.0", true},
      {"older than the saved one", "2.6.0", "2.7.0", false, "2.5.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SaveState writes no file for an absent value, so the files of the previous case would
    // otherwise leak into this one.
    PreReleaseDownloader::ClearCacheDir();
    SaveState(c.saved, c.savedList);
    const PreReleaseDownloader downloader(c.remote);
    EXPECT_EQ(downloader.IsCurrentVersionFinished(), c.savedList);
    EXPECT_EQ(downloader.NeedDownloadPreRelease(Version(c.installed)), c.needDownload);
  }

  // For the arguments 2.5.0 and 2.6.0 only a saved 2.6.0 asks for a transfer. DelOldData with
  // 2.6.0 keeps the folder only when the saved version is newer: 2.7.0 stays, while 2.6.0 and
  // 2.5.0 are removed.
  struct Kept {
    std::string saved;
    bool transfer, keptAfterDelOldData;
  };
  for (const Kept& c :
       {Kept{"2.6.0", true, false}, Kept{"2.7.0", false, true}, Kept{"2.5.0", false, false}}) {
    SCOPED_TRACE(c.saved);
    PreReleaseDownloader::ClearCacheDir();
    SaveState(c.saved, false);
    const PreReleaseDownloader downloader(kRelease);
    // Asked before DelOldData, which may remove the folder this answer comes from.
    EXPECT_EQ(downloader.NeedTransfer(Version("2.5.0"), Version("2.6.0")), c.transfer);
    downloader.DelOldData(Version("2.6.0"));
    EXPECT_EQ(DocumentExists("PreReleaseUpdate"), c.keptAfterDelOldData);
  }
}

TEST_F(PreReleaseTest, FetchesOnlyWhatIsNowhereInPlaceAndSavesTheList) {
  // The package list carries its digest in upper case, so c.bundle counts as in place only if
  // digests are compared without regard to case.
  std::string upperMd5 = Md5("C");
  std::transform(upperMd5.begin(), upperMd5.end(), upperMd5.begin(),
                 [](unsigned char ch) { return std::toupper(ch); });
  WritePackageList("c.bundle=" + upperMd5 + "=1\n");
  WriteDocument("PreReleaseUpdate/a.bundle", "A");
  WriteDocument("b.bundle", "B");
  // Each entry has a different home: a.bundle in the pre-release folder, b.bundle in the
  // documents, c.bundle in the package list alone and sub/d.bundle nowhere. All four are on the
  // host, so a needless fetch would succeed and show up in the log.
  const std::string remote =
      Line("a.bundle", "A") + Line("b.bundle", "B") + Line("c.bundle", "C") + Line("sub/d.bundle", "D");
  WriteReleaseList(remote);
  for (const auto& [name, content] :
       {std::pair{"a.bundle", "A"}, {"b.bundle", "B"}, {"c.bundle", "C"}, {"sub/d.bundle", "D"}})
    WriteRelease(name, content);
  platform::Trace().Clear();

  PreReleaseDownloader downloader(kRelease);
  EXPECT_EQ(downloader.VersionListUrl(), server.Url() + ReleaseListPath());
  ASSERT_TRUE(Run(downloader.DownloadPreRelease()));

  EXPECT_THAT(server.host.Log(), ElementsAre(ReleaseListPath(), "/2.6.0/sub/d.bundle"));
  EXPECT_EQ(ReadDocument("PreReleaseUpdate/sub/d.bundle"), "D");
  // A fetched file stays in the pre-release folder; it reaches its final place only through
  // DoTransfer.
  EXPECT_FALSE(DocumentExists("sub/d.bundle"));
  EXPECT_TRUE(Logged("GameVersionList.DownloadPreRelease1"));
  EXPECT_EQ(ReadDocument("PreReleaseUpdate/version.txt"), kRelease);
  EXPECT_EQ(SavedList(), remote);
  EXPECT_TRUE(downloader.IsCurrentVersionFinished());
  // A second downloader knows the state only from disk, which shows that the finished mark was
  // saved and not just held in memory.
  EXPECT_TRUE(PreReleaseDownloader(kRelease).IsCurrentVersionFinished());
  EXPECT_THAT(FunnelSteps(),
              ElementsAre("download_pre_release_version_list", "parse_pre_release_version_list",
                          "generate_pre_release_download_list", "pre_release_resource_update_begin",
                          "pre_release_resource_update_end"));
}

TEST_F(PreReleaseTest, AnUnreadablePackageListComparesWithoutIt) {
  WritePackage("Bundles/Android/version_list", "not gzip");
  WriteReleaseList(Line("c.bundle", "C"));
  WriteRelease("c.bundle", "C");
  PreReleaseDownloader downloader(kRelease);
  // A package list that cannot be unpacked leaves InApp empty instead of failing the constructor,
  // so c.bundle counts as missing and is fetched.
  EXPECT_THAT(downloader.InApp.entries, IsEmpty());
  EXPECT_TRUE(Logged("package version list unusable"));
  // Run judges the whole console, so what the constructor logged is dropped first.
  platform::Console().ClearEntries();
  ASSERT_TRUE(Run(downloader.DownloadPreRelease()));
  EXPECT_EQ(ReadDocument("PreReleaseUpdate/c.bundle"), "C");

  // A saved list that cannot be read is the caller's to handle.
  WriteDocument("PreReleaseUpdate/version_list", "not gzip");
  EXPECT_THROW(PreReleaseDownloader{kRelease}, VersionListError);
}

TEST_F(PreReleaseTest, TheComparisonChecksFortyEntriesAFrame) {
  std::string list;
  // 81 is two full batches of 40 and one entry more, so the comparison cannot end within two
  // batches. Package and remote share the same list, which leaves nothing to download.
  for (int i = 0; i < 81; ++i) list += Line("f" + std::to_string(i) + ".bundle", "same");
  WritePackageList(list);
  WriteReleaseList(list);
  platform::Trace().Clear();
  PreReleaseDownloader downloader(kRelease);
  bool done = false;
  host->StartRoutine(Finishing(downloader.Prepare(), &done));
  // The frames are counted from the moment this step is reported, which keeps the time spent
  // fetching and parsing the list out of the count.
  const auto comparing = [] {
    const auto steps = FunnelSteps();
    return std::find(steps.begin(), steps.end(), "generate_pre_release_download_list") != steps.end();
  };
  ASSERT_TRUE(FramesUntil(comparing));
  int frames = 0;
  // The limit of ten turns a routine that never ends into a wrong count instead of an endless
  // loop.
  while (!done && frames < 10) {
    engine().RunFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 3);
  EXPECT_THAT(downloader.NeedDownloadFiles, IsEmpty());
  EXPECT_EQ(downloader.Remote.entries.size(), 81u);
}

TEST_F(PreReleaseTest, AListThatFailsSavesNothingAndTheNextCallStartsAgain) {
  // The file x exists on the host, and its digest and size of 4 match the entry for ../x. If that
  // list is refused, it is for the name and not for a missing or damaged file.
  const std::string md5 = Md5("evil");
  WriteContent("x", "evil");
  WriteRelease("x", "evil");
  WriteRelease("e.bundle", "E");
  WriteReleaseList(Line("e.bundle", "E"));
  struct Case {
    const char* name;
    std::function<void()> fault;
  };
  // The first fault gives no usable answer; the second delivers a list that unpacks well but holds
  // a refused name. Both have to end the same way.
  const Case cases[] = {
      {"served with 500", [&] { server.host.FailPath(ReleaseListPath(), 1); }},
      {"naming ../x", [&] { server.host.ReplaceBody(ReleaseListPath(), Gzip("../x=" + md5 + "=4\n")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreReleaseDownloader::ClearCacheDir();
    platform::Console().ClearEntries();
    server.host.ClearLog();
    c.fault();
    PreReleaseDownloader downloader(kRelease);
    // Run returns true here, so the failed list is logged below error level and the routine still
    // ends normally.
    ASSERT_TRUE(Run(downloader.DownloadPreRelease()));
    EXPECT_TRUE(Logged("Get remote version list failed: " + server.Url() + ReleaseListPath() + " "));
    EXPECT_THAT(ListFetches(), ElementsAre(ReleaseListPath())) << "not retried";
    // The list is the only request: no bundle is fetched after a list that failed.
    EXPECT_EQ(server.host.Log().size(), 1u);
    EXPECT_FALSE(DocumentExists("PreReleaseUpdate"));
    EXPECT_FALSE(downloader.IsCurrentVersionFinished());
    EXPECT_THAT(StrayFiles(), IsEmpty());

    server.host.ClearFaults();
    // The same object is used again, so a failure must leave nothing in it that blocks or shortens
    // the next attempt.
    ASSERT_TRUE(Run(downloader.DownloadPreRelease()));
    EXPECT_TRUE(downloader.IsCurrentVersionFinished());
    EXPECT_EQ(ReadDocument("PreReleaseUpdate/e.bundle"), "E");
    EXPECT_FALSE(DocumentExists("x"));
  }
}

TEST_F(PreReleaseTest, TransferCopiesTheBundlesFilesFirstThenDropsTheFolder) {
  WriteDocument("version.txt", "1.0.0");
  WriteDocument("PreReleaseUpdate/version.txt", kRelease);
  // The list does not name sub/a.bundle and its digest for z.bundle is not a real one, yet both
  // files are copied: the transfer goes by the files in the folder, not by the list.
  WriteDocument("PreReleaseUpdate/version_list", Gzip("z.bundle=x=1\n"));
  WriteDocument("PreReleaseUpdate/z.bundle", "Z");
  WriteDocument("PreReleaseUpdate/sub/a.bundle", "A");
  platform::Console().ClearEntries();
  PreReleaseDownloader downloader(kRelease);
  ASSERT_TRUE(Run(downloader.DoTransfer()));

  EXPECT_EQ(ReadDocument("z.bundle"), "Z");
  EXPECT_EQ(ReadDocument("sub/a.bundle"), "A");
  // The pre-release folder has a version.txt of its own, which must not replace this one;
  // version_list is left out of the copy as well.
  EXPECT_EQ(ReadDocument("version.txt"), "1.0.0");
  EXPECT_FALSE(DocumentExists("version_list"));
  EXPECT_FALSE(DocumentExists("PreReleaseUpdate"));
  const std::string from = (Documents() / "PreReleaseUpdate").string() + "/";
  const std::string to = Documents().string() + "/";
  // Keeps the line with the count and the line of each copy. By name alone sub/a.bundle would come
  // before z.bundle, so this order shows that a folder's own files go before its subfolders.
  std::vector<std::string> lines;
  for (const auto& line : platform::Console().Messages(platform::LogType::Log))
    if (line.find("TransferPreReleaseFiles") != std::string::npos || line.find(from) != std::string::npos)
      lines.push_back(line);
  EXPECT_THAT(lines, ElementsAre(HasSubstr("GameVersionList.TransferPreReleaseFiles 2"),
                                 HasSubstr(from + "z.bundle " + to + "z.bundle"),
                                 HasSubstr(from + "sub/a.bundle " + to + "sub/a.bundle")));
}

TEST_F(PreReleaseTest, TransferWaitsAFrameAfterEveryTenthFile) {
  const auto name = [](int i) { return "f" + std::to_string(100 + i) + ".bundle"; };
  for (int i = 0; i < 25; ++i) WriteDocument("PreReleaseUpdate/" + name(i), "x");
  const auto copied = [&] {
    int n = 0;
    for (int i = 0; i < 25; ++i) n += DocumentExists(name(i)) ? 1 : 0;
    return n;
  };
  PreReleaseDownloader downloader(kRelease);
  platform::RoutineHandle run = host->StartRoutine(downloader.DoTransfer());
  // No frame has run yet: starting the routine carries it to its first wait, after ten files.
  EXPECT_EQ(copied(), 10);
  engine().RunFrame();
  EXPECT_EQ(copied(), 20);
  EXPECT_TRUE(DocumentExists("PreReleaseUpdate"));
  engine().RunFrame();
  // The last five files and the removal of the folder fall into the same frame, so 25 files take
  // two frames after the start. Until then the folder stays whole.
  EXPECT_EQ(copied(), 25);
  EXPECT_FALSE(DocumentExists("PreReleaseUpdate"));
  EXPECT_FALSE(run.Running());
}

}  // namespace
}  // namespace zt::update
