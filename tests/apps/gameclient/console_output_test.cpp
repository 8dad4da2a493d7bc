// What the runner shows of the engine console on the terminal, and what its log file keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "console_log_file.hpp"
#include "console_printer.hpp"
#include "options.hpp"
#include "platform/core/log_console.hpp"
#include "support/temp_dir.hpp"

namespace zt::testing {
namespace {

using gameclient::ConsoleFilter;
using platform::Console;
using ::testing::HasSubstr;

std::string ReadAll(std::FILE* file) {
  // Flushing and rewinding are needed before a stream that was written can be read, and the text
  // starts at the beginning.
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[256];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
  return text;
}

// A framework line, a line of the game's own output, and a framed warning.
std::string PrintedWith(ConsoleFilter filter) {
  std::FILE* out = std::tmpfile();
  // The printer asks for this flag through its callback, so raising it around one Log call marks
  // just that line as the game's output.
  bool gameOutput = false;
  {
    // The printer lives in its own scope and is gone before the file is read and closed.
    gameclient::ConsolePrinter printer(out, filter, [&] { return gameOutput; });
    Console().Log("AFEvent: launchgame key:  value: {");
    gameOutput = true;
    Console().Log("Init: the Lua game starts");
    gameOutput = false;
    Console().LogWarning(
        "[12:00:00.0000]正常热更\n\n=================================================================\n\n");
    // The third argument is the stack trace, printed on a line of its own after \"at\".
    Console().Write(platform::LogType::Error, "boom", "Init.lua:3");
  }
  std::string text = ReadAll(out);
  std::fclose(out);
  return text;
}

TEST(ConsolePrinterTest, EachFilterShowsItsShareOfTheConsole) {
  // One line break more than the logged warning has at its end: the printer adds its own after the
  // text.
  const std::string framing = "\n\n=================================================================\n\n\n";
  struct Case {
    ConsoleFilter filter;
    std::string expected;
  };
  for (const auto& c : std::vector<Case>{
           {ConsoleFilter::Everything,
            "AFEvent: launchgame key:  value: {\nInit: the Lua game starts\n"
            "[warning] [12:00:00.0000]正常热更" +
                framing + "[error] boom\n    at Init.lua:3\n"},
           {ConsoleFilter::WarningsAndErrors,
            "[warning] [12:00:00.0000]正常热更" + framing + "[error] boom\n    at Init.lua:3\n"},
           // The story of the run: the game's lines and the warnings and errors, without the framing.
           {ConsoleFilter::GameOutput,
            "Init: the Lua game starts\n[warning] [12:00:00.0000]正常热更\n[error] boom\n    at "
            "Init.lua:3\n"},
       })
    EXPECT_EQ(PrintedWith(c.filter), c.expected) << static_cast<int>(c.filter);
}

// A log file alone narrows the terminal to the game's output, verbose widens it again, and quiet
// leaves warnings and errors with or without a file. Of these rows, only a log file together with
// quiet hides the loading view.
TEST(ConsolePrinterTest, TerminalShareFollowsTheOptions) {
  struct Case {
    bool log, verbose, quiet;
    ConsoleFilter filter;
    bool loadingView;
  };
  for (const auto& c : std::vector<Case>{
           {false, false, false, ConsoleFilter::Everything, true},
           {false, false, true, ConsoleFilter::WarningsAndErrors, true},
           {true, false, false, ConsoleFilter::GameOutput, true},
           {true, true, false, ConsoleFilter::Everything, true},
           {true, false, true, ConsoleFilter::WarningsAndErrors, false},
       }) {
    gameclient::RunnerOptions options;
    // Left unset otherwise, since having a log file is what the two functions look at.
    if (c.log) options.logFile = "client.log";
    options.verbose = c.verbose;
    options.quiet = c.quiet;
    EXPECT_EQ(gameclient::TerminalFilterFor(options), c.filter) << c.log << c.verbose << c.quiet;
    EXPECT_EQ(gameclient::ShowsLoadingView(options), c.loadingView) << c.log << c.verbose << c.quiet;
  }
}

TEST(ConsoleLogFileTest, KeepsEveryLineBeyondTheConsolesHistory) {
  TempDir temp;
  // Nothing here creates the \"run\" folder, so the log file has to make it.
  const auto file = temp.Path() / "run" / "client.log";
  // The console is shared by the tests of this process, so its limit is remembered here and put
  // back below.
  const std::size_t limit = Console().EntryLimit();
  // With room for 5 entries, most of the 40 lines have left the history by the end; a file written
  // from that history would lack them.
  Console().SetEntryLimit(5);
  {
    gameclient::ConsoleLogFile log(file);
    for (int i = 0; i < 40; ++i) Console().Log("line " + std::to_string(i));
    Console().Write(platform::LogType::Exception, "boom", "Init.lua:3");
    // Flushed as it goes: readable while the run still holds the file.
    std::ifstream early(file);
    std::stringstream text;
    text << early.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("line 39\n[exception] boom\n    at Init.lua:3\n"));
  }
  Console().SetEntryLimit(limit);
  std::ifstream in(file);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  // 40 numbered lines, the exception, and its stack trace on a second line.
  EXPECT_EQ(lines, 42);
}

TEST(ConsoleLogFileTest, AFileThatCannotBeOpenedIsAClearError) {
  TempDir temp;
  // A plain file holds the name the log's folder would need, so the folder cannot be created. The
  // temporary stream closes at the end of this statement, before the log is opened.
  std::ofstream(temp.Path() / "taken") << "a file, not a folder";
  try {
    gameclient::ConsoleLogFile log(temp.Path() / "taken" / "client.log");
    // Reached only if the constructor did not throw.
    FAIL() << "opened";
  } catch (const std::runtime_error& e) {
    // The message must give both the problem and the path, so a user can tell which file was
    // meant.
    EXPECT_THAT(e.what(), HasSubstr("cannot write log file"));
    EXPECT_THAT(e.what(), HasSubstr("taken/client.log"));
  }
}

}  // namespace
}  // namespace zt::testing
