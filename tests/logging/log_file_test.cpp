/*
 * Covers the daily log file: how its path follows date and platform, how direct writes create or
 * extend it, and how the file sink copies console entries into it. The tests compare the file's
 * whole content, so a lost, doubled or reordered write shows. The fixture's clock is changed to
 * move to another day.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "logging/log.hpp"
#include "logging/log_fixture.hpp"
#include "platform/engine/application.hpp"

namespace zt::logging {
namespace {

using platform::LogType;
using testing::LogTest;

// Reads in binary mode so that newlines are compared as stored; a file that can't be opened gives
// an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST_F(LogTest, DailyFileIsNamedByTheLocalDateWithoutPadding) {
  const std::string folder = (temp().Path() / "persistent" / "logs").string();
  EXPECT_EQ(Log::GetLogPath(), folder + "/game_2026_1_5.log");
  now = platform::DateTime{2026, 12, 31, 23, 59, 59, 0};
  EXPECT_EQ(Log::GetLogPath(), folder + "/game_2026_12_31.log");

  // The editor uses a relative folder. UseStage resets the logger after the platform switch, so
  // the next call starts from the new platform.
  platform::Application::SetPlatform(platform::RuntimePlatform::OSXEditor);
  UseStage("Develop");
  EXPECT_EQ(Log::GetLogPath(), "logs/game_2026_12_31.log");
}

TEST_F(LogTest, LogToFileAppendsAndCreateNewKeepsAnExistingFile) {
  EXPECT_FALSE(Log::HasLogFile());
  Log::LogToFile("one\n\n", false);  // creates folder and file
  // Without the second argument the text is appended, with no separator added.
  Log::LogToFile("two");
  Log::LogToFile("中文", true);
  EXPECT_TRUE(Log::HasLogFile());
  EXPECT_EQ(ReadFile(Log::GetLogPath()), "one\n\ntwo中文");

  // Passing false means the file must be new, so a second such call on the same day raises and
  // leaves the content alone.
  EXPECT_THROW(Log::LogToFile("replaced?", false), std::system_error);
  EXPECT_EQ(ReadFile(Log::GetLogPath()), "one\n\ntwo中文");
  auto leftovers = std::distance(std::filesystem::directory_iterator(temp().Path() / "persistent" / "logs"),
                                 std::filesystem::directory_iterator());
  EXPECT_EQ(leftovers, 1);  // no temporary file stays behind

  now.day = 6;  // the date is taken per write
  Log::LogToFile("next day");
  EXPECT_EQ(ReadFile(Log::GetLogPath()), "next day");
}

TEST_F(LogTest, FileSinkWritesStackTracesBelowErrorsOnly) {
  Log::SetIsLogFile(true);
  // A second registration would write each entry twice and break the comparison below.
  Log::SetIsLogFile(true);  // still one sink
  EXPECT_TRUE(Log::IsLogFile());
  platform::Console().Write(LogType::Warning, "warn", "at Stack()\n");
  platform::Console().Write(LogType::Error, "err", "at Stack()\n");
  platform::Console().Write(LogType::Exception, "exc", "at Stack()\n");
  // An entry is its message, its stack and two newlines, with nothing between message and stack.
  // The Error entry goes without its stack, while Warning and Exception keep theirs.
  EXPECT_EQ(ReadFile(Log::GetLogPath()), "warnat Stack()\n\n\nerr\n\nexcat Stack()\n\n\n");

  Log::SetIsLogFile(false);
  EXPECT_FALSE(Log::IsLogFile());
  platform::Console().Write(LogType::Log, "after");
  EXPECT_EQ(ReadFile(Log::GetLogPath()), "warnat Stack()\n\n\nerr\n\nexcat Stack()\n\n\n");
}

TEST_F(LogTest, FileSinkCopiesFrameworkLines) {
  Log::SetIsLogFile(true);
  Log::Info("hello");
  EXPECT_EQ(ReadFile(Log::GetLogPath()), Line("14:03:22.0571", "hello") + "\n\n");
}

TEST_F(LogTest, FileSinkFailureIsWrittenOnceMoreThenRaised) {
  // A folder where the file should be: every write fails, so the second one's error reaches the
  // caller (the console's notification).
  std::filesystem::create_directories(Log::GetLogPath());
  Log::SetIsLogFile(true);
  EXPECT_THROW(platform::Console().Write(LogType::Log, "m"), std::system_error);
}

TEST_F(LogTest, ConcurrentAppendsNeverInterleave) {
  const std::string block(4096, 'a');
  const std::string other(4096, 'b');
  std::thread t1([&] {
    for (int i = 0; i < 50; ++i) Log::LogToFile(block);
  });
  std::thread t2([&] {
    for (int i = 0; i < 50; ++i) Log::LogToFile(other);
  });
  t1.join();
  t2.join();
  std::string content = ReadFile(Log::GetLogPath());
  // 100 blocks of 4096 bytes prove that no append was lost; the loop then requires one letter
  // throughout each block, in whichever order the threads wrote.
  ASSERT_EQ(content.size(), 100u * 4096u);
  for (std::size_t i = 0; i < content.size(); i += 4096)
    EXPECT_EQ(content.substr(i, 4096), std::string(4096, content[i])) << "block at " << i;
}

}  // namespace
}  // namespace zt::logging
