// The client killed with SIGKILL while the host has served half of the files: the next start
// resumes, installs every file with its MD5, and nothing outside the documents was written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "content_fixture.hpp"
#include "support/quiet_threads.hpp"
#include "update/versions/downloader.hpp"

namespace zt::update {
namespace {

class HotUpdateKillTest : public testing::ContentTest {};

TEST_F(HotUpdateKillTest, AKilledUpdateResumesOnTheNextStartAndInstallsEveryFileIntact) {
  WritePackageList("");
  std::string list;
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "Bundles/Android/b" + std::to_string(i) + ".bundle";
    const std::string body(100000 + i, static_cast<char>('a' + i));
    files.emplace_back(name, body);
    WriteContent(name, body);
    list += Line(name, body);
    // The second half hangs, so the kill lands while those transfers are open.
    if (i >= 5) server.host.Stall(FilePath(name), std::chrono::milliseconds(3000));
  }
  WriteRemoteList(list);

  ASSERT_TRUE(testing::WaitUntilOtherThreadsSleep()) << "a thread busy while forking can lock up the child";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    host->StartRoutine(HotUpdateFlows::HotUpdate());
    for (;;) {
      engine().RunFrame();
      usleep(300);
    }
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (FilesServed().size() < 8 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(FilesServed().size(), 8u);
  EXPECT_FALSE(DocumentExists("version.txt")) << "the killed run installed no version";

  server.host.ClearFaults();
  server.host.ClearLog();
  host->StartRoutine(HotUpdateFlows::HotUpdate());
  ASSERT_TRUE(FramesUntil([&] { return restarts > 0; }));
  EXPECT_LT(FilesServed().size(), 10u) << "files finished before the kill are not fetched again";
  for (const auto& [name, body] : files) EXPECT_EQ(util::Md5HexOfFile(Documents() / name), Md5(body)) << name;
  EXPECT_EQ(ReadDocument("version.txt"), "1.1.5");
  EXPECT_TRUE(StrayFiles().empty());
  for (const auto& e : std::filesystem::recursive_directory_iterator(Documents()))
    EXPECT_FALSE(e.path().string().ends_with(DownloadTask::TempSuffix)) << e.path();
}

}  // namespace
}  // namespace zt::update
