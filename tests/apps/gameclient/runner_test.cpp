// The runner: exit codes for quit, budget, failure and bad options; the console on the terminal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_command.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "run_records.hpp"
#include "runner.hpp"
#include "support/temp_dir.hpp"

namespace zt::testing {
namespace {

using gameclient::Runner;
using gameclient::RunnerOptions;
using ::testing::HasSubstr;

// Counts its own Update calls down and quits when the count reaches exactly zero: with frames = 3
// the third Update calls Quit. A start of 0 becomes -1 on the first Update and so does not quit,
// hence the tests pass a positive count.
struct QuitAfter : platform::Component {
  int frames;
  int code;
  QuitAfter(int f, int c) : frames(f), code(c) {}
  void Update() override {
    if (--frames == 0) platform::Application::Quit(code);
  }
};

class RunnerTest : public ::testing::Test {
 protected:
  // Creates the package folder but leaves it empty, and only names the data folder, so a test that
  // uses these options runs on what its start-up callback sets up. Budgets are left unset here;
  // each test adds its own frames or seconds, since a run without one might not end.
  RunnerOptions Options() {
    RunnerOptions options;
    options.package = temp.Path() / "package";
    options.data = temp.Path() / "data";
    std::filesystem::create_directories(options.package);
    options.fast = true;
    options.quiet = true;
    return options;
  }
  // Both option folders lie inside this directory, which lives as long as the test, so files
  // written by a run can still be read after it.
  TempDir temp;
};

TEST_F(RunnerTest, ExitCodeFollowsHowTheRunEnds) {
  struct Case {
    const char* name;
    gameclient::Startup startup;
    int expected;
    const char* fatal = "";  // the reason printed on stderr
  };
  // Declared before the table because the last case's hook captures it by reference and adds to it
  // during the run.
  long long framesSeen = 0;
  for (const auto& c : std::vector<Case>{
           {"game quits with its code",
            [](platform::Engine&, const RunnerOptions&) {
              platform::GameObject::Create("Main")->AddComponent<QuitAfter>(3, 7);
            },
            7},
           {"fatal start-up failure",
            [](platform::Engine&, const RunnerOptions&) { throw std::runtime_error("no"); }, 1,
            "gameclient: fatal: no\n"},
           {"failure reported by the game",
            [](platform::Engine&, const RunnerOptions&) { platform::Application::Fail("gate unreachable"); },
            1, "gameclient: fatal: gate unreachable\n"},
           {"failure the run went on after, then a clean quit",
            [](platform::Engine&, const RunnerOptions&) {
              // Two failures are recorded on purpose: the expected text holds only the first
              // reason, so a later one must not replace it.
              platform::Application::FailAtEnd("the game did not start");
              platform::Application::FailAtEnd("a later failure");
              // Asks for exit code 0, yet the case expects 1: a recorded failure outweighs a clean
              // quit that follows it.
              platform::GameObject::Create("Main")->AddComponent<QuitAfter>(3, 0);
            },
            1, "gameclient: fatal: the game did not start\n"},
           {"failure the run went on after, then the budget ends",
            [](platform::Engine&, const RunnerOptions&) { platform::Application::FailAtEnd("no\ngame"); }, 1,
            "gameclient: fatal: no game\n"},
           {"frame budget ends",
            [&](platform::Engine&engine, const RunnerOptions&) {
              // Counts frames from inside the loop, so the check after the table sees how many
              // really ran and not just that the exit code was 0.
              engine.AddFrameHook(platform::FramePhase::Update, [&] { ++framesSeen; });
            },
            0},
       }) {
    auto options = Options();
    // Larger than the 3 updates QuitAfter needs, so those cases end by their quit and not by the
    // budget. If the budget came first, the first case would return 0 instead of 7.
    options.frames = 5;
    ::testing::internal::CaptureStderr();
    // The Runner is a temporary and is destroyed at the end of this statement, before the check
    // below that no engine is current.
    EXPECT_EQ(Runner(options, c.startup).Run(), c.expected) << c.name;
    // An exact comparison: runs without a failure must leave stderr empty, and a reason must come
    // out on one line, as in "no\ngame" printed as "no game".
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.fatal) << c.name;
    // The next case builds its own Runner in the same process, so an engine left current here
    // would leak into it.
    EXPECT_EQ(platform::Engine::CurrentOrNull(), nullptr) << c.name;
  }
  // Only the budget case installs the hook, so the total equals its budget of 5 frames.
  EXPECT_EQ(framesSeen, 5);
}

TEST_F(RunnerTest, SecondsBudgetCountsClockTimeAtTheTargetRate) {
  auto options = Options();
  // At the target rate of 35 set below, 2.0 s x 35 frames per second gives the 70 frames expected
  // at the end.
  options.seconds = 2.0;
  std::int64_t frames = 0;
  // Starts at a value the clock cannot report here, so the final 0 proves that the hook ran and
  // wrote it.
  double scaled = -1;
  Runner runner(options, [&](platform::Engine& engine, const RunnerOptions&) {
    platform::Application::SetTargetFrameRate(35);
    platform::Time::SetTimeScale(0);  // the budget is clock time, not game time
    // Runs each frame and overwrites both values, so after the run they hold what the last frame
    // saw.
    engine.AddFrameHook(platform::FramePhase::Destroys, [&] {
      frames = platform::Time::FrameCount();
      scaled = platform::Time::ScaledTime();
    });
  });
  EXPECT_EQ(runner.Run(), 0);
  EXPECT_EQ(frames, 70);
  EXPECT_EQ(scaled, 0);
}

// The shipped client keeps little of a long run: the console's history is bounded, and the call
// trace records only when a file is asked for, which then holds this run's entries.
TEST_F(RunnerTest, TheTraceIsRecordedOnlyWhenAskedAndTheConsoleHistoryIsBounded) {
  struct Case {
    const char* name;
    bool traceAsked;
  };
  for (const Case& c : {Case{"no trace", false}, Case{"trace asked", true}}) {
    SCOPED_TRACE(c.name);
    // Leaves an entry from before the run, which lets the checks tell a trace that starts afresh
    // from one that carries on.
    platform::Trace().Record("test", "BeforeTheRun");
    const std::size_t traceBefore = platform::Trace().Size();
    // The run changes this limit, so the earlier value is kept to check that it is restored.
    const std::size_t consoleLimit = platform::Console().EntryLimit();
    auto options = Options();
    options.frames = 2;
    const auto traceFile = temp.Path() / (std::string(c.name) + ".trace");
    if (c.traceAsked) options.traceFile = traceFile;
    // Both values are taken inside the start-up callback, because the limit and the trace state
    // are put back by the time Run() has returned.
    std::size_t limitDuringRun = 0;
    std::size_t traceDuringRun = 0;
    EXPECT_EQ(Runner(options,
                     [&](platform::Engine&, const RunnerOptions&) {
                       limitDuringRun = platform::Console().EntryLimit();
                       platform::Trace().Record("test", "InTheRun", "x");
                       traceDuringRun = platform::Trace().Size();
                     })
                  .Run(),
              0);
    EXPECT_EQ(limitDuringRun, gameclient::RunRecords::kConsoleHistoryEntries);
    if (c.traceAsked) {
      // Just the entry recorded one line earlier in the callback: the one from before the run is
      // not counted while the run records its own trace.
      EXPECT_EQ(traceDuringRun, 1u);
      const std::string text = temp.Read(std::string(c.name) + ".trace");
      EXPECT_NE(text.find("test:InTheRun(x)\n"), std::string::npos) << text;
      EXPECT_EQ(text.find("BeforeTheRun"), std::string::npos) << text;
    } else {
      // The callback called Record here too, but the size did not move, which shows recording was
      // off during the run.
      EXPECT_EQ(traceDuringRun, traceBefore);
      EXPECT_EQ(platform::Trace().Find("test:InTheRun"), platform::CallTrace::npos);
      EXPECT_FALSE(std::filesystem::exists(traceFile));
    }
    // What the process had before the run is back.
    EXPECT_TRUE(platform::Trace().Recording());
    EXPECT_EQ(platform::Console().EntryLimit(), consoleLimit);
  }
}

TEST_F(RunnerTest, ATraceThatCannotBeWrittenEndsTheRunNonZeroNamingTheFile) {
  auto options = Options();
  options.frames = 1;
  // The parent folder is not created, so opening the file for writing fails. The one-frame budget
  // alone would have ended with 0, so the 1 below comes from the trace.
  options.traceFile = temp.Path() / "no-such-folder" / "run.trace";
  ::testing::internal::CaptureStderr();
  // An empty start-up function is accepted; the run then has only its budget to go by.
  EXPECT_EQ(Runner(options, {}).Run(), 1);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(error, HasSubstr("cannot write the trace to " + options.traceFile->string() + ": "));
  EXPECT_THAT(error, HasSubstr("No such file or directory"));
}

TEST_F(RunnerTest, SettingsPersistInTheDataFolder) {
  auto options = Options();
  options.frames = 1;
  // The Runner is a temporary, gone before the file is looked for, so the settings must be on disk
  // once the run is over and taken down.
  Runner(options, [](platform::Engine&, const RunnerOptions&) {
    platform::PlayerPrefs::SetInt("runs", 1);
  }).Run();
  EXPECT_TRUE(std::filesystem::exists(options.data / "playerprefs.json"));
}

using zt::testing::RunCommand;

// Runs the built program as a separate process, so exit codes and output are those a shell would
// see. The tests are skipped when the program is not there.
class GameclientBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment variable wins over the path compiled in, so the same test binary can be
    // pointed at another build folder.
    const char* env = std::getenv("ZT_BINARY_DIR");
    binary = std::filesystem::path(env ? env : ZT_BINARY_DIR) / "apps/gameclient/gameclient";
    // GTEST_SKIP returns from SetUp at once, so package stays empty; the test bodies that would
    // use it do not run.
    if (!std::filesystem::exists(binary)) GTEST_SKIP() << "gameclient not built at " << binary;
    package = std::filesystem::path(ZT_SOURCE_DIR) / "examples/package";
  }
  // Paths are put in single quotes so that spaces survive the shell; extra is appended bare so
  // that it can carry several options.
  std::string Command(const std::string& extra) const {
    return "'" + binary.string() + "' --package '" + package.string() + "' --data '" +
           (temp.Path() / "data").string() + "' " + extra;
  }
  TempDir temp;
  std::filesystem::path binary;
  std::filesystem::path package;
};

TEST_F(GameclientBinaryTest, BootsTheExamplePackageAndEndsWithTheBudget) {
  auto [code, output] = RunCommand(Command("--frames 3 --fast"));
  EXPECT_EQ(code, 0) << output;
  // The boot component started: its first funnel step is reported.
  EXPECT_THAT(output, HasSubstr("launchgame"));
}

// Without a readable configuration the client cannot start: the run ends non-zero naming the
// file and the parse error, well before its budget.
TEST_F(GameclientBinaryTest, APackageWithoutAReadableConfigurationEndsTheRunWithTheReason) {
  struct Case {
    const char* name;
    const char* config;  // nullptr: no config.json
    const char* reason;
  };
  for (const Case& c : {Case{"missing", nullptr, "the package has no config.json"},
                        Case{"broken", "{ \"Develop\": {", "config.json is not valid JSON: "}}) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path copy = temp.Path() / c.name;
    // Works on a copy, since the case then deletes or overwrites config.json and the example
    // package in the source tree must stay as it is.
    std::filesystem::copy(package, copy, std::filesystem::copy_options::recursive);
    if (c.config)
      temp.Write(std::string(c.name) + "/config.json", c.config);
    else
      std::filesystem::remove(copy / "config.json");
    // The budget of 600 seconds would end the run with 0, so the expected 1 can only come from the
    // failure. The data folder gets the suffix "-data" to keep it beside the package copy and not
    // inside it.
    const auto [code, output] =
        RunCommand("'" + binary.string() + "' --package '" + copy.string() + "' --data '" +
                   (temp.Path() / c.name).string() + "-data' --seconds 600 --fast");
    EXPECT_EQ(code, 1) << output;
    EXPECT_THAT(output, HasSubstr("gameclient: fatal: ")) << output;
    EXPECT_THAT(output, HasSubstr(c.reason)) << output;
  }
}

TEST_F(GameclientBinaryTest, RejectsBadOptionsWithAClearMessage) {
  auto [code, output] = RunCommand(Command("--frames 3 --platform symbian"));
  // Only a non-zero code is required here, not a particular one; the message carries the rest of
  // the check.
  EXPECT_NE(code, 0);
  EXPECT_THAT(output, HasSubstr("unknown platform 'symbian'"));
  auto [helpCode, help] = RunCommand("'" + binary.string() + "' --help");
  EXPECT_EQ(helpCode, 0);
  for (const char* option :
       {"--package", "--data", "--platform", "--frames", "--seconds", "--fast", "--quiet"})
    EXPECT_THAT(help, HasSubstr(option));
}

}  // namespace
}  // namespace zt::testing
