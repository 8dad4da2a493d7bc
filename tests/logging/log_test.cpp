/*
 * Covers the logger's core: formatting and stamping a line, filtering it by level and stage, and
 * choosing its console channel. Errors take a longer path, since they also go to stdout with a
 * stack frame and to LogErrorEvent subscribers as the bare message. The stage is read on first use
 * after a reset, so tests set the hook or platform before they log. The last group checks delivery
 * to subscribers across threads, when they log themselves and when they fail.
 */
#include "logging/log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

#include "logging/hooks.hpp"
#include "logging/log_fixture.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/engine/application.hpp"

namespace zt::logging {
namespace {

using platform::LogType;
using testing::LogTest;
using ::testing::MatchesRegex;

// The fixture's clock ends in 571234, counted in ten-millionths of a second. That is 0.0571234 s,
// shown with four digits as .0571.
TEST_F(LogTest, LineIsTheStampedMessageThenARuleOf65) {
  Log::Info("hello");
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].type, LogType::Log);
  EXPECT_EQ(Entries()[0].message, Line("14:03:22.0571", "hello"));
}

TEST_F(LogTest, StampIsTheLocalClockWithFourFractionDigits) {
  // This puts back the default stage reader along with the real clock, so the stage has to be
  // chosen again.
  RestoreDefaultHooks();
  UseStage("Develop");
  Log::Warning("w {0}", 1);
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_THAT(Entries()[0].message,
              MatchesRegex("\\[([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\\.[0-9]{4}\\]w 1\n\n={65}\n\n"));
}

// One row of the level table: the level to set, the call to make and the console channel expected
// to receive it.
struct LevelCase {
  int level;  // the global level a script set
  std::function<void()> call;
  const char* name;
  std::optional<LogType> channel;  // nullopt: dropped
};

TEST_F(LogTest, LevelsFilterAndPickTheirChannel) {
  // A line passes when its own level is not below the global one, so Info (3) passes at 3 and is
  // dropped at 4. Trace goes to the Warning channel although it ranks low. The casts reach values
  // outside the enum: at 6 even errors are dropped, and an unknown level 9 falls back to the Log
  // channel.
  const LevelCase cases[] = {
      {3, [] { Log::Trace("m"); }, "Trace at Info", std::nullopt},
      {3, [] { Log::Debug("m"); }, "Debug at Info", std::nullopt},
      {3, [] { Log::Info("m"); }, "Info at Info", LogType::Log},
      {3, [] { Log::Warning("m"); }, "Warning at Info", LogType::Warning},
      {3, [] { Log::LogWarning("m"); }, "LogWarning at Info", LogType::Warning},
      {3, [] { Log::Error("m"); }, "Error at Info", LogType::Error},
      {0, [] { Log::Trace("m"); }, "Trace at All", LogType::Warning},
      {0, [] { Log::Debug("m"); }, "Debug at All", LogType::Log},
      {4, [] { Log::Info("m"); }, "Info at Warning", std::nullopt},
      {5, [] { Log::Warning("m"); }, "Warning at Error", std::nullopt},
      {5, [] { Log::LogError("m"); }, "LogError at Error", LogType::Error},
      {6, [] { Log::Error("m"); }, "Error at 6", std::nullopt},
      {-1, [] { Log::DoLog("m", nullptr, static_cast<LogLevel>(0)); }, "All at -1", LogType::Log},
      {0, [] { Log::DoLog("m", nullptr, static_cast<LogLevel>(9)); }, "level 9", LogType::Log},
  };
  ::testing::internal::CaptureStdout();  // the error lines also go there
  for (const auto& c : cases) {
    // Each row expects one entry or none, so entries from the row before must be gone.
    platform::Console().ClearEntries();
    Log::SetLevel(static_cast<LogLevel>(c.level));
    c.call();
    auto entries = Entries();
    if (!c.channel) {
      EXPECT_TRUE(entries.empty()) << c.name;
    } else {
      ASSERT_EQ(entries.size(), 1u) << c.name;
      EXPECT_EQ(entries[0].type, *c.channel) << c.name;
    }
  }
  ::testing::internal::GetCapturedStdout();
}

TEST_F(LogTest, ProductionStagesPassOnlyErrors) {
  for (const char* stage : {"Production", "TaiWanProduction"}) {
    UseStage(stage);
    platform::Console().ClearEntries();
    // UseStage resets the level, so it is opened here, after the stage is set. With the level at
    // All, the dropped lines can only be the work of the stage.
    Log::SetLevel(LogLevel::All);
    ::testing::internal::CaptureStdout();
    Log::Trace("t");
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(Entries().size(), 1u) << stage;
    EXPECT_EQ(Entries()[0].type, LogType::Error);
    EXPECT_TRUE(Log::IsProduction());
  }
  UseStage("production");  // the test is case-sensitive
  Log::Info("i");
  EXPECT_FALSE(Log::IsProduction());
}

TEST_F(LogTest, TextAloneIsNeverFormattedButAnEmptyArrayIs) {
  Log::Info("a {0}");
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].message, Line("14:03:22.0571", "a {0}"));

  platform::Console().ClearEntries();
  // An empty array still asks for formatting, and {0} then has no value. Nothing is thrown: the
  // logger writes an error entry and passes the raw text to the channel of the original call.
  Log::Info("a {0}", FormatArgs{});
  auto entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type, LogType::Error);
  EXPECT_EQ(entries[0].message, "szMsg DoLog format Error");
  EXPECT_EQ(entries[1].type, LogType::Log);
  EXPECT_EQ(entries[1].message, "a {0}");  // raw, without a stamp

  platform::Console().ClearEntries();
  Log::Warning("{0} and {1:F2}", "x", 2.5);
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].message, Line("14:03:22.0571", "x and 2.50"));
}

TEST_F(LogTest, LogsJoinsEveryElementWithATrailingSeparator) {
  const FormatArg items[] = {"a", 1};
  // The separator follows each element, the last one too, so "a" and 1 give "a, 1, ".
  Log::Logs(items);
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].message, Line("14:03:22.0571", "a, 1, "));

  // A null element is refused with an exception rather than joined as empty text.
  const FormatArg withNull[] = {"a", nullptr};
  EXPECT_THROW(Log::Logs(withNull), std::invalid_argument);
}

TEST_F(LogTest, ErrorCarriesItsFrameAndTheEventGetsTheMessageAlone) {
  std::vector<std::string> events;
  Log::SubscribeLogError([&](const std::string& m) { events.push_back(m); });
  ::testing::internal::CaptureStdout();
  Log::Error("x");
  std::string out = ::testing::internal::GetCapturedStdout();

  // Frame 2 is the routine that called LogErrorWithStack: Error itself.
  const std::string expected = "[ERROR]x\n\n:0\tzt::logging::Log::Error";
  // One call yields three forms: stdout gets the tagged text with its frame, the console gets the
  // same text inside a stamped line, and subscribers get just "x".
  EXPECT_EQ(out, expected);
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].type, LogType::Error);
  EXPECT_EQ(Entries()[0].message, Line("14:03:22.0571", expected));
  EXPECT_EQ(events, std::vector<std::string>{"x"});
}

TEST_F(LogTest, ErrorFormatsFirstAndABadFormatLogsNothing) {
  std::vector<std::string> events;
  Log::SubscribeLogError([&](const std::string& m) { events.push_back(m); });
  ::testing::internal::CaptureStdout();
  Log::Error("n={0} {{", 3);
  // Unlike Info with a bad format, Error lets the format error reach the caller. Formatting comes
  // first, so neither the event nor the console sees this call, and the two good calls account for
  // both entries below.
  EXPECT_THROW(Log::Error("bad {", 3), platform::FormatError);
  Log::Error("braces {0} are safe without arguments");
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(events, (std::vector<std::string>{"n=3 {", "braces {0} are safe without arguments"}));
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(LogTest, LevelAboveErrorSilencesTheConsoleOnly) {
  // 6 lies one above Error (5), which closes the console to errors. Stdout and the subscribers are
  // not subject to the level.
  Log::SetLevel(static_cast<LogLevel>(6));
  std::vector<std::string> events;
  Log::SubscribeLogError([&](const std::string& m) { events.push_back(m); });
  ::testing::internal::CaptureStdout();
  Log::Error("x");
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(Entries().empty());
  // A search limited to position 0 is a prefix test; the frame that follows is left out of the
  // comparison.
  EXPECT_EQ(out.rfind("[ERROR]x\n\n", 0), 0u) << out;
  EXPECT_EQ(events, std::vector<std::string>{"x"});
}

// Index 0 is GetTopStack itself and larger indexes move out through its callers. Too large an
// index gives the outermost frame and a negative one counts as 0. The empty file and zero line are
// what put ":0" in front of the method in error texts.
TEST_F(LogTest, TopStackIndexIsClampedToTheOutermostFrame) {
  StackFrame self = Log::GetTopStack(0);
  EXPECT_EQ(self.method, "zt::logging::Log::GetTopStack");
  EXPECT_EQ(self.file, "");
  EXPECT_EQ(self.line, 0);
  StackFrame outermost = Log::GetTopStack(1 << 30);
  EXPECT_EQ(Log::GetTopStack(5000).method, outermost.method);
  EXPECT_NE(outermost.method, self.method);
  EXPECT_EQ(Log::GetTopStack(-3).method, self.method);

  ::testing::internal::CaptureStdout();
  // The same clamp applies when an error is logged with a far too large index.
  Log::LogErrorWithStack("m", 50000);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "[ERROR]m\n\n:0\t" + outermost.method);
}

TEST_F(LogTest, ExceptionTextNamesTheInnerException) {
  std::vector<std::string> events;
  Log::SubscribeLogError([&](const std::string& m) { events.push_back(m); });
  ::testing::internal::CaptureStdout();
  Log::LogException(std::runtime_error("outer"));
  try {
    try {
      throw std::runtime_error("inner");
    } catch (...) {
      // throw_with_nested attaches the exception being handled, so it has to run inside this catch
      // block.
      std::throw_with_nested(std::logic_error("wrapper"));
    }
  } catch (const std::exception& e) {
    Log::LogException(e);
  }
  ::testing::internal::GetCapturedStdout();
  // Both texts end in " , "; the inner exception's part is added only when there is a nested one.
  EXPECT_EQ(events,
            (std::vector<std::string>{"Exception: outer , ", "Exception: wrapper InnerException: inner , "}));
}

TEST_F(LogTest, ConsoleOutsideTheEditorIsOneUnstampedStdoutLine) {
  ::testing::internal::CaptureStdout();
  // A value after the text turns on formatting, text alone is printed raw, and an empty array
  // formats and may throw. The failed call prints nothing, hence just two lines in the output.
  Log::LogConsole_MultiThread("v={0}", FormatArg(1));
  Log::LogConsole_MultiThread("raw {0}");
  EXPECT_THROW(Log::LogConsole_MultiThread("bad {", FormatArgs{}), platform::FormatError);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "v=1\nraw {0}\n");
  EXPECT_TRUE(Entries().empty());

  // In the editor the same call goes through the console as a stamped line.
  platform::Application::SetPlatform(platform::RuntimePlatform::WindowsEditor);
  UseStage("Develop");
  Log::LogConsole_MultiThread("in editor");
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].message, Line("14:03:22.0571", "in editor"));
}

TEST_F(LogTest, StageFailureLeavesAUsableNonProductionLogger) {
  logging::ResetLogState();
  Hooks().stage = []() -> std::string { throw std::runtime_error("no stage"); };
  ::testing::internal::CaptureStdout();
  // The first log call triggers the stage read, so the capture has to be running by now. The
  // failure is printed, and this message is still logged as on a non-production stage.
  Log::Info("still logs");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Log Static Constructor Failed!\nno stage , \n");
  EXPECT_FALSE(Log::IsProduction());
  ASSERT_EQ(Entries().size(), 1u);
}

TEST_F(LogTest, StageReaderThatLogsDoesNotWaitForItself) {
  logging::ResetLogState();
  // The outer Info starts the stage read, and this hook logs from within it. The inner call must
  // go through without waiting for the result, and passes because the stage isn't known yet. The
  // outer one is then dropped as Production.
  Hooks().stage = [] {
    Log::Info("reading the stage");
    return std::string("Production");
  };
  Log::Info("dropped in production");
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].message, Line("14:03:22.0571", "reading the stage"));
  EXPECT_TRUE(Log::IsProduction());
}

TEST_F(LogTest, DefaultStageIsThePackagedFileTrimmed) {
  EXPECT_EQ(ReadPackagedStage(), "Develop");
  // The file starts with a UTF-8 byte order mark and a space and ends in CRLF, all of which must
  // be removed. The new result also shows that the file is read again on each call.
  temp().Write("package/stage", "\xEF\xBB\xBF TaiWanProduction\r\n");
  EXPECT_EQ(ReadPackagedStage(), "TaiWanProduction");
}

// ---- LogErrorEvent delivery ------------------------------------------------------------------

TEST_F(LogTest, MainThreadSubscribersGetOffThreadErrorsAtTheNextDrain) {
  std::vector<std::string> onMain;
  std::vector<std::thread::id> mainThreads;
  std::vector<std::string> anywhere;
  Log::SubscribeLogError(
      [&](const std::string& m) {
        onMain.push_back(m);
        mainThreads.push_back(std::this_thread::get_id());
      },
      Delivery::MainThread);
  Log::SubscribeLogError([&](const std::string& m) { anywhere.push_back(m); });

  ::testing::internal::CaptureStdout();
  std::thread worker([] { Log::Error("from a socket thread"); });
  // After the join the worker's Error call has returned, so the checks below see a settled state:
  // the default subscriber was called on the worker, while the main-thread one is still waiting.
  worker.join();
  EXPECT_TRUE(onMain.empty());
  EXPECT_EQ(anywhere, std::vector<std::string>{"from a socket thread"});

  Log::Error("on main");  // the main thread is called at once
  EXPECT_EQ(onMain, std::vector<std::string>{"on main"});

  Step();  // the frame drains the main-thread queue
  ::testing::internal::GetCapturedStdout();
  // The queued message arrives after "on main" although it was logged first, so main-thread
  // subscribers can't rely on the order of logging.
  EXPECT_EQ(onMain, (std::vector<std::string>{"on main", "from a socket thread"}));
  for (auto id : mainThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(LogTest, QueuedErrorsSkipSubscribersDroppedBeforeTheDrain) {
  int owner = 0;
  int called = 0;
  // The address of owner is just a key for dropping this subscriber later.
  Log::SubscribeLogError([&](const std::string&) { ++called; }, Delivery::MainThread, &owner);
  ::testing::internal::CaptureStdout();
  std::thread worker([] { Log::Error("late"); });
  worker.join();
  ::testing::internal::GetCapturedStdout();
  Log::DropLogErrorSubscribers(&owner);  // a Lua state disposed before the frame
  platform::MainThread().Drain();
  // A queued error doesn't keep its subscriber: it is called at the drain only if still
  // subscribed.
  EXPECT_EQ(called, 0);
}

TEST_F(LogTest, SubscriberThatLogsReachesTheOthersOnceAndNotItself) {
  std::vector<std::string> a, b;
  Log::SubscribeLogError([&](const std::string& m) {
    a.push_back(m);
    Log::Error("from a: " + m);
  });
  Log::SubscribeLogError([&](const std::string& m) {
    b.push_back(m);
    Log::Error("from b: " + m);
  });
  ::testing::internal::CaptureStdout();
  Log::Error("x");
  ::testing::internal::GetCapturedStdout();
  // A subscriber is skipped while its own call is running. "x" reaches a, whose "from a: x" goes
  // to b alone, and b's reply to that finds both busy. Then b gets "x" and its "from b: x" reaches
  // a, which is free again. Without the skip the two would call each other forever.
  EXPECT_EQ(a, (std::vector<std::string>{"x", "from b: x"}));
  EXPECT_EQ(b, (std::vector<std::string>{"from a: x", "x"}));
}

TEST_F(LogTest, ConsoleSubscribersAreCalledInOrderAndMayLogAgain) {
  std::vector<std::string> seen;
  auto first = Log::AddLogCallback([&](const std::string& c, const std::string&, LogLevel level) {
    seen.push_back("1:" + std::to_string(static_cast<int>(level)) + ":" + c);
    Log::Info("nested");
  });
  Log::AddLogCallback([&](const std::string& c, const std::string&, LogLevel level) {
    seen.push_back("2:" + std::to_string(static_cast<int>(level)) + ":" + c);
  });
  platform::Console().Write(LogType::Assert, "a");
  // The nested line reaches the second subscriber before "a" does, because it is sent while the
  // first is still running. The first doesn't receive its own line. An Assert entry is reported as
  // level 3, the same as Info.
  EXPECT_EQ(seen, (std::vector<std::string>{"1:3:a", "2:3:" + Line("14:03:22.0571", "nested"), "2:3:a"}));

  seen.clear();
  Log::RemoveLogCallback(first);
  platform::Console().Write(LogType::Error, "e");
  platform::Console().Write(LogType::Warning, "w");
  EXPECT_EQ(seen, (std::vector<std::string>{"2:5:e", "2:4:w"}));
}

TEST_F(LogTest, FailingConsoleSubscriberEndsTheDelivery) {
  int later = 0;
  Log::AddLogCallback(
      [](const std::string&, const std::string&, LogLevel) { throw std::runtime_error("sink"); });
  // Registered after the failing subscriber, so it is never reached: the exception leaves Write at
  // once.
  Log::AddLogCallback([&](const std::string&, const std::string&, LogLevel) { ++later; });
  EXPECT_THROW(platform::Console().Write(LogType::Log, "m"), std::runtime_error);
  EXPECT_EQ(later, 0);
  // The delivery lock was released: another thread can deliver.
  std::thread worker([] {
    try {
      platform::Console().Write(LogType::Log, "again");
    } catch (const std::runtime_error&) {
    }
  });
  // If the lock were still held, this join would never return. The worker catches the exception
  // because the failing subscriber is still registered.
  worker.join();
}

}  // namespace
}  // namespace zt::logging
