/*
 * Runs Downloader and DownloadTask as engine routines against a loopback HTTP host and checks what
 * reaches the documents folder, the counters and the callbacks. Hosted places content on the host
 * and builds the entry that describes it. A test then breaks one side, through a server fault, a
 * changed entry or a swapped body, and pumps frames until the routine ends. The Downloader tests
 * cover queueing, passes and retries, while tests that start a DownloadTask directly see a single
 * transfer with its own Success and Error.
 */
#include "update/versions/downloader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "content_fixture.hpp"
#include "resources/errors.hpp"
#include "support/loopback_http_server.hpp"
#include "util/file_ops.hpp"

namespace zt::update {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Hosted derives size and MD5 from the content it writes, so entry and host agree until a test
// changes one of them. Name stays relative: it is the path on the host as well as below the
// download folder.
class DownloaderTest : public testing::ContentTest {
 protected:
  // A file on the host and its list entry.
  FileVersion Hosted(const std::string& name, const std::string& content) {
    WriteContent(name, content);
    FileVersion file;
    file.Name = name;
    file.Url = server.Url() + "/" + kFolder + name;
    file.MD5 = Md5(content);
    // The listed size also bounds the transfer: the tests below show a body that grows past it
    // being refused.
    file.Size = static_cast<std::int64_t>(content.size());
    return file;
  }
  // Gives true once the routine has ended; the caller asserts this before it reads any result. The
  // shared pointer in the caller keeps the downloader alive while frames run.
  bool Run(const std::shared_ptr<Downloader>& d) {
    platform::RoutineHandle run = host->StartRoutine(d->Start(false));
    return FramesUntil([&] { return !run.Running(); });
  }
  // Searches the whole documents tree, since a temporary file may lie in any subfolder beside its
  // target. An empty result means that neither finished nor failed transfers left one behind.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> temps;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Documents()))
      if (e.path().string().ends_with(DownloadTask::TempSuffix)) temps.push_back(e.path().string());
    return temps;
  }
};

// Twelve files of 20000 to 20011 bytes, 240066 in total, plus one empty file. Each has its own
// length and letter, so content written under the wrong name would show up in the MD5 comparison
// at the end.
TEST_F(DownloaderTest, FetchesEveryFileWithBoundedParallelStartsOnePerFrameAndChecksIt) {
  std::vector<FileVersion> files;
  std::int64_t total = 0;
  for (int i = 0; i < 12; ++i) {
    files.push_back(
        Hosted("Bundles/Android/f" + std::to_string(i) + ".bundle", std::string(20000 + i, 'a' + i)));
    total += files.back().Size;
  }
  // Adds one to the counts but nothing to the total size. It has no bytes to measure progress by,
  // yet must still report 1.0.
  files.push_back(Hosted("empty.txt", ""));
  std::vector<double> emptyProgress;
  std::vector<std::string> downloaded;
  int progressCalls = 0;
  // At most five transfers may run at once, and the targets lie below "Pre" in the documents
  // folder.
  auto d = std::make_shared<Downloader>(
      5, files, [&](Downloader&) { ++progressCalls; }, "Pre");
  d->OnFileDowloaded([&](const std::string& name) { downloaded.push_back(name); });
  d->OnFileProgress([&](const std::string& name, double p) {
    if (name == "empty.txt") emptyProgress.push_back(p);
  });

  platform::RoutineHandle run = host->StartRoutine(d->Start(false));
  int maxRunning = 0, maxStartsPerFrame = 0;
  // Read after StartRoutine, so anything the routine took from the queue during that call is not
  // counted as a start in a later frame.
  std::size_t queued = d->Files.size();
  ASSERT_TRUE(FramesUntil([&] {
    maxRunning = std::max(maxRunning, d->Downloading());
    // The drop in queue length since the last look is the number of files started in between.
    maxStartsPerFrame = std::max(maxStartsPerFrame, static_cast<int>(queued - d->Files.size()));
    queued = d->Files.size();
    return !run.Running();
  }));
  // Only an upper bound, because how many transfers overlap depends on how fast the loopback
  // server answers. The start rate below is exact: at least one start is seen, and no look sees
  // two.
  EXPECT_LE(maxRunning, 5);
  EXPECT_EQ(maxStartsPerFrame, 1);
  EXPECT_EQ(d->FinishedCount, 13);
  EXPECT_EQ(d->TotalCount, 13);
  EXPECT_EQ(d->FinishedSize, total);
  EXPECT_EQ(d->TotalSize, total);
  // More calls than files, so progress is also reported at moments other than the end of a file.
  EXPECT_GT(progressCalls, 13);
  EXPECT_EQ(downloaded.size(), 13u);
  EXPECT_THAT(emptyProgress, Contains(1.0));
  for (const auto& f : files) EXPECT_EQ(util::Md5HexOfFile(Documents() / "Pre" / f.Name), f.MD5) << f.Name;
  EXPECT_TRUE(Leftovers().empty());
}

// One pass meets three outcomes: a body with the wrong MD5, a 503 and a plain success. Both faults
// apply to one request only, so the second pass can succeed for the two files that failed.
TEST_F(DownloaderTest, FailedFilesAreFetchedAgainInALaterPassAndErrorsNeverReachTheTarget) {
  FileVersion wrong = Hosted("wrong.bin", "the right bytes");
  FileVersion failing = Hosted("fail.bin", "new content");
  FileVersion fine = Hosted("fine.bin", "fine");
  // An installed copy of fail.bin exists before the run, so the test can tell whether a failed
  // transfer touches it.
  WriteDocument("fail.bin", "installed content");
  server.host.WrongBody(FilePath("wrong.bin"), 1);
  server.host.FailPath(FilePath("fail.bin"), 1, 503);
  auto d = std::make_shared<Downloader>(5, std::vector<FileVersion>{wrong, failing, fine}, nullptr, "");
  std::vector<std::pair<int, int>> passCounts;
  bool oldFileKept = true;
  d->OnFileProgress(
      [&](const std::string&, double) { passCounts.emplace_back(d->TotalCount, d->FinishedCount); });
  platform::RoutineHandle run = host->StartRoutine(d->Start(false));
  ASSERT_TRUE(FramesUntil([&] {
    // A served count of exactly one means the 503 was sent and the retry has not been served yet.
    // During that time the installed content must still be readable at the target.
    const auto served = FilesServed();
    if (std::count(served.begin(), served.end(), FilePath("fail.bin")) == 1 && DocumentExists("fail.bin"))
      oldFileKept = oldFileKept && ReadDocument("fail.bin") == "installed content";
    return !run.Running();
  }));
  EXPECT_TRUE(oldFileKept);
  EXPECT_EQ(ReadDocument("wrong.bin"), "the right bytes");
  EXPECT_EQ(ReadDocument("fail.bin"), "new content");
  // The counters start again with each pass: the first held three files, the second only the two
  // that failed.
  EXPECT_EQ(d->TotalCount, 2) << "the last pass held the two failed files";
  EXPECT_EQ(d->FinishedCount, 2);
  const auto served = FilesServed();
  // The served counts include failed answers, so two means one failure and one retry, and one
  // means that fine.bin was not fetched again with the others.
  EXPECT_EQ(std::count(served.begin(), served.end(), FilePath("wrong.bin")), 2);
  EXPECT_EQ(std::count(served.begin(), served.end(), FilePath("fail.bin")), 2);
  EXPECT_EQ(std::count(served.begin(), served.end(), FilePath("fine.bin")), 1);
  EXPECT_TRUE(Leftovers().empty());
  // Unlike the counts, the finished size adds up over the passes: 15 + 11 + 4 = 30 bytes. The
  // rejected body of wrong.bin adds nothing.
  EXPECT_EQ(d->FinishedSize, wrong.Size + failing.Size + fine.Size);
}

// A script's callback that raises must not stall a pass or lose a failed file.
TEST_F(DownloaderTest, CallbacksThatRaiseLeaveTheRunAndItsRetriesIntact) {
  FileVersion failing = Hosted("fail.bin", "new content");
  FileVersion fine = Hosted("fine.bin", "fine");
  server.host.FailPath(FilePath("fail.bin"), 1, 503);
  // All three callbacks throw: overall progress here, then file progress and file completion
  // below. The 503 adds a retry, so they are also raised around a failed file.
  auto d = std::make_shared<Downloader>(
      5, std::vector<FileVersion>{failing, fine}, [](Downloader&) { throw std::runtime_error("progress"); },
      "");
  d->OnFileProgress([](const std::string&, double) { throw std::runtime_error("file progress"); });
  d->OnFileDowloaded([](const std::string&) { throw std::runtime_error("downloaded"); });
  ASSERT_TRUE(Run(d)) << "the run ends";
  // The count of running transfers must fall back to zero even though a callback threw; a slot
  // kept by mistake would hold up the pass.
  EXPECT_EQ(d->Downloading(), 0);
  EXPECT_EQ(ReadDocument("fail.bin"), "new content") << "the failed file is fetched again";
  EXPECT_EQ(ReadDocument("fine.bin"), "fine");
  const auto served = FilesServed();
  EXPECT_EQ(std::count(served.begin(), served.end(), FilePath("fail.bin")), 2);
  EXPECT_EQ(d->FinishedSize, failing.Size + fine.Size);
}

// No frame is pumped between StartRoutine and the check, so the routine has to finish within the
// StartRoutine call itself.
TEST_F(DownloaderTest, EmptyQueueEndsInItsFirstFrame) {
  auto d = std::make_shared<Downloader>(5, "");
  platform::RoutineHandle run = host->StartRoutine(d->Start(false));
  EXPECT_FALSE(run.Running());
  EXPECT_EQ(d->TotalCount, 0);
  EXPECT_EQ(d->FinishedCount, 0);
}

// p0 joins behind p3 because priority 0 leaves the order alone. Adding p1 with priority 1 then
// sorts the whole queue in ascending order, which gives p0, p1, p3.
TEST_F(DownloaderTest, AddTaskSortsOnlyForPositivePrioritiesAndRefusesUnsafeNames) {
  Downloader d(5, "");
  auto file = [](const std::string& name, int priority, std::int64_t size) {
    FileVersion f;
    f.Name = name;
    f.Priority = priority;
    f.Size = size;
    return f;
  };
  auto names = [&] {
    std::vector<std::string> n;
    for (const auto& f : d.Files) n.push_back(f.Name);
    return n;
  };
  d.AddTask(file("p3", 3, 10));
  d.AddTask(file("p0", 0, 20));
  EXPECT_THAT(names(), ElementsAre("p3", "p0"));
  d.AddTask(file("p1", 1, 30));
  EXPECT_THAT(names(), ElementsAre("p0", "p1", "p3"));
  EXPECT_EQ(d.TotalCount, 3);
  // 10 + 20 + 30; the totals grow as tasks are added, before any run starts.
  EXPECT_EQ(d.TotalSize, 60);
  EXPECT_THROW(d.AddTask(file("../escape", 0, 1)), resources::PathOutsideRootError);
  // The target folder is checked in the constructor, before a task exists.
  EXPECT_THROW(Downloader(5, "../up"), resources::PathOutsideRootError);
  // The refused task was not counted, so the name is checked before the totals change.
  EXPECT_EQ(d.TotalCount, 3);
}

TEST_F(DownloaderTest, TransferBelowTheSpeedFloorFailsAndIsRetried) {
  // These settings are static and shared with the other tests in the process, so the old values
  // are kept and put back at the end.
  const auto savedRate = TransferSettings::lowSpeedBytesPerSecond;
  const auto savedTime = TransferSettings::lowSpeedSeconds;
  // Asks for 1 MiB per second over a window of 1 second. The 12-byte file stalled for 2.5 seconds
  // stays below that for longer than the window.
  TransferSettings::lowSpeedBytesPerSecond = 1 << 20;
  TransferSettings::lowSpeedSeconds = 1;
  FileVersion slow = Hosted("slow.bin", "slow content");
  server.host.Stall(FilePath("slow.bin"), std::chrono::milliseconds(2500));
  auto d = std::make_shared<Downloader>(1, std::vector<FileVersion>{slow}, nullptr, "");
  platform::RoutineHandle run = host->StartRoutine(d->Start(false));
  ASSERT_TRUE(FramesUntil([&] {
    bool failedOnce = false;
    for (const auto& e : platform::Console().Entries())
      failedOnce = failedOnce || e.message.find("UpdateRes failed: slow.bin") != std::string::npos;
    // The stall is lifted only once the failure is in the log, so the first attempt is sure to hit
    // the floor and a later one can finish.
    if (failedOnce) server.host.ClearFaults();
    return !run.Running();
  }));
  TransferSettings::lowSpeedBytesPerSecond = savedRate;
  TransferSettings::lowSpeedSeconds = savedTime;
  EXPECT_EQ(ReadDocument("slow.bin"), "slow content");
}

// A 5-byte entry served long, with its length announced or as an endless stream: the transfer
// ends as soon as it passes 5 bytes, and nothing of it stays on disk.
TEST_F(DownloaderTest, ABodyPastItsListedSizeFailsTheTransferAtOnce) {
  testing::LoopbackHttpServer endless;
  endless.Routes().Get("/endless", [](const httplib::Request&, httplib::Response& res) {
    // A chunked response carries no Content-Length, so the client can notice the excess only by
    // counting the bytes it receives.
    res.set_chunked_content_provider("application/octet-stream",
                                     [sent = 0](std::size_t, httplib::DataSink& sink) mutable {
                                       // 64 KiB per chunk; with the limit of 256 chunks the stream
                                       // ends after 16 MiB at the latest.
                                       const std::string chunk(1 << 16, 'x');
                                       // Bounded, so a client that never stops reading cannot keep the server
                                       // busy for good.
                                       if (++sent > 256) return false;
                                       return sink.write(chunk.data(), chunk.size());
                                     });
  });
  endless.Start();
  FileVersion announced = Hosted("long.bin", "short");
  // Replaces the hosted body after the entry was made. The entry still lists 5 bytes and the MD5
  // of "short", while the server now announces 8 MiB.
  WriteContent("long.bin", std::string(8 << 20, 'x'));
  FileVersion streamed = announced;
  streamed.Name = "endless.bin";
  streamed.Url = endless.Url("/endless");
  for (const FileVersion& file : {announced, streamed}) {
    SCOPED_TRACE(file.Name);
    // The task is started without a Downloader, so nothing queues it again and its first outcome
    // can be read directly.
    DownloadTask task(file, (Documents() / file.Name).string());
    platform::RoutineHandle run = host->StartRoutine(task.Start(nullptr));
    ASSERT_TRUE(FramesUntil([&] { return !run.Running(); }));
    EXPECT_FALSE(task.Success);
    // The message shows that the size limit ended the transfer; a bare failure could also come
    // from the MD5 check.
    EXPECT_THAT(task.Error.value_or(""), HasSubstr("longer than the limit of 5 bytes"));
    EXPECT_FALSE(DocumentExists(file.Name));
    EXPECT_TRUE(Leftovers().empty());
  }
}

// Size 0 means the list gave none: the body is capped by the unlisted limit, and the MD5 decides.
TEST_F(DownloaderTest, AFileListedWithoutASizeIsCappedByTheUnlistedLimit) {
  const std::size_t saved = TransferSettings::unlistedSizeLimit;
  struct Case {
    std::size_t limit;
    bool success;
  };
  // The body "content" has 7 bytes: it fits under 1 MiB and passes, but exceeds 4 and fails.
  for (const auto& c : {Case{1 << 20, true}, Case{4, false}}) {
    SCOPED_TRACE(c.limit);
    TransferSettings::unlistedSizeLimit = c.limit;
    FileVersion file = Hosted("unsized.bin", "content");
    // Cleared after Hosted has set it, so the MD5 in the entry still matches the body.
    file.Size = 0;
    // The first case leaves the file in place; without this removal the second would find it and
    // look like a success.
    std::filesystem::remove(Documents() / "unsized.bin");
    DownloadTask task(file, (Documents() / file.Name).string());
    platform::RoutineHandle run = host->StartRoutine(task.Start(nullptr));
    ASSERT_TRUE(FramesUntil([&] { return !run.Running(); }));
    EXPECT_EQ(task.Success, c.success) << task.Error.value_or("");
    EXPECT_EQ(DocumentExists("unsized.bin"), c.success);
    if (c.success) {
      EXPECT_EQ(ReadDocument("unsized.bin"), "content");
    } else {
      EXPECT_THAT(task.Error.value_or(""), HasSubstr("longer than the limit of 4 bytes"));
    }
  }
  TransferSettings::unlistedSizeLimit = saved;
}

// The name "linked/evil.txt" has no ".." and looks like a plain relative path. Only following the
// link on disk reveals that the target lies outside.
TEST_F(DownloaderTest, ALinkInsideTheDocumentsCannotCarryAWriteOutside) {
  const std::filesystem::path outside = Documents().parent_path() / "outside";
  std::filesystem::create_directories(outside);
  std::filesystem::create_directory_symlink(outside, Documents() / "linked");
  Downloader d(5, "");
  FileVersion file;
  file.Name = "linked/evil.txt";
  EXPECT_THROW(d.TargetPath(file), resources::PathOutsideRootError);
  file.Name = "inside/ok.txt";
  // An ordinary subfolder is still accepted, so it is the link that causes the refusal.
  EXPECT_EQ(d.TargetPath(file), (Documents() / "").string() + "/inside/ok.txt");

  // In a run the refused file fails its pass like a transfer error; nothing lands outside.
  auto run = std::make_shared<Downloader>(5, std::vector<FileVersion>{Hosted("linked/evil.txt", "evil")},
                                          nullptr, "");
  host->StartRoutine(run->Start(false));
  // Runs a fixed number of frames instead of waiting for the end, since a later pass would refuse
  // this file again.
  for (int i = 0; i < 20; ++i) engine().RunFrame();
  EXPECT_EQ(run->Downloading(), 0);
  EXPECT_EQ(run->FinishedCount, 0);
  EXPECT_TRUE(std::filesystem::is_empty(outside));
  // The refusal comes before any request, so the host is not even asked for the file.
  EXPECT_TRUE(FilesServed().empty());
}

// WriteFile compares the MD5 of the bytes in memory with the expected one first. On a mismatch it
// returns false and the old file keeps its content.
TEST_F(DownloaderTest, WriteFileChecksTheBytesBeforeReplacingTheFile) {
  WriteDocument("x/file.txt", "old");
  const std::string path = (Documents() / "x/file.txt").string();
  EXPECT_FALSE(DownloadTask::WriteFile(path, util::AsBytes("bad"), Md5("good")));
  EXPECT_EQ(ReadDocument("x/file.txt"), "old");
  EXPECT_TRUE(DownloadTask::WriteFile(path, util::AsBytes("good"), testing::ContentTest::Md5("good")));
  EXPECT_EQ(ReadDocument("x/file.txt"), "good");
  std::string upper = Md5("good");
  // CheckFile has to accept an MD5 in upper case, as lists may carry either form.
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  EXPECT_TRUE(DownloadTask::CheckFile(path, upper));
  // A missing file counts as a failed check and raises nothing.
  EXPECT_FALSE(DownloadTask::CheckFile((Documents() / "none").string(), upper));
}

}  // namespace
}  // namespace zt::update
