// The headless crash agent: its set-up calls in the trace, the engine log hook with the handler's
// stops (not started, own prefix, report-once), the automatic-report level and the reset.
#include "platform/crash/crash_agent.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/call_trace.hpp"

namespace zt::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A console and an agent of the test's own; the shared trace emptied.
class CrashAgentTest : public ::testing::Test {
 protected:
  // The trace is shared, so entries left by an earlier test would otherwise turn up in the
  // complete Texts() lists compared below.
  CrashAgentTest() { Trace().Clear(); }

  // Started as the set-up starts it, with a report name that counts how often it was asked.
  void Start() {
    agent.SetReportNameProvider([this] {
      ++namesAsked;
      return std::string("name");
    });
    agent.InitWithAppId("0123456789");
  }
  // Keeps the order of the reports, so a test can compare the whole sequence and notice a missing
  // or extra report as well as a wrong severity.
  std::vector<CrashSeverity> Severities() const {
    std::vector<CrashSeverity> out;
    for (const auto& report : agent.Reports()) out.push_back(report.severity);
    return out;
  }

  // The agent is built from the console, so the console has to be declared first: members are
  // constructed in declaration order and destroyed in reverse.
  LogConsole console;
  CrashAgent agent{console};
  int namesAsked = 0;
};

TEST_F(CrashAgentTest, RecordsEachSetUpCallAndKeepsWhatItWasGiven) {
  // The order of these calls is the order the trace list below expects, one entry for each call.
  agent.ConfigDebugMode(false);
  agent.ConfigDefault(
      {.channel = std::nullopt, .version = "1.2.0\n-1.2.7", .user = std::nullopt, .delayMs = 0});
  agent.InitWithAppId("7a19e6d3f0");
  agent.SetUserId("device-1234");
  agent.RegisterLogCallback([](const std::string&, const std::string&, LogType) {});
  agent.EnableExceptionHandler();

  EXPECT_THAT(Trace().Texts("crash"),
              ElementsAre("crash:ConfigDebugMode(off)",
                          "crash:ConfigDefault(channel: none, version: 1.2.0\n-1.2.7, user: none, delay: 0)",
                          "crash:InitWithAppId(7a19e6d3f0)", "crash:SetUserId(set)",
                          "crash:RegisterLogCallback", "crash:EnableExceptionHandler"));
  EXPECT_FALSE(agent.DebugMode());
  EXPECT_EQ(agent.Defaults().version, "1.2.0\n-1.2.7");
  EXPECT_TRUE(agent.Initialized());
  EXPECT_EQ(agent.AppId(), "7a19e6d3f0");
  EXPECT_EQ(agent.UserId(), "device-1234");
  EXPECT_TRUE(agent.ExceptionHandlerEnabled());
  // The agent keeps the user id but the trace must not show it: a set id is recorded as "set" and
  // an empty one as "empty".
  EXPECT_EQ(Trace().Find("crash:SetUserId(device-1234"), CallTrace::npos);

  agent.SetUserId("");
  EXPECT_EQ(Trace().Texts("crash").back(), "crash:SetUserId(empty)");
}

TEST_F(CrashAgentTest, AnErrorEntryBecomesOneReportUnderTheProvidedName) {
  Start();
  console.Write(LogType::Error, "nil value", "at main.lua:3");
  // An ASSERT, because the next line indexes the list and must not run when it is empty.
  ASSERT_EQ(agent.Reports().size(), 1u);
  EXPECT_EQ(agent.Reports()[0], (CrashReport{"name", "nil value", "at main.lua:3", CrashSeverity::Error}));
  EXPECT_EQ(Trace().Texts("crash").back(), "crash:ReportException(error)");
}

TEST_F(CrashAgentTest, TheCallbackSeesEveryEntryButNothingIsReportedBeforeTheStart) {
  std::vector<std::string> seen;
  agent.RegisterLogCallback([&](const std::string& condition, const std::string& stackTrace, LogType type) {
    seen.push_back(condition + "|" + stackTrace + "|" + std::string(LogTypeName(type)));
  });
  // Counts like the provider in Start, which replaces it; an entry that reached the report path
  // before then would show up in namesAsked.
  agent.SetReportNameProvider([this] {
    ++namesAsked;
    return std::string();
  });
  // Not hooked yet: the hook comes with the initialisation.
  console.Write(LogType::Error, "too early");
  EXPECT_THAT(seen, IsEmpty());

  Start();
  // Reset takes the hook away. The callback registered afterwards therefore sees nothing until the
  // next Start, although it is already in place.
  agent.Reset();
  seen.clear();
  agent.RegisterLogCallback(
      [&](const std::string& condition, const std::string&, LogType) { seen.push_back(condition); });
  console.Write(LogType::Error, "after a reset");
  EXPECT_THAT(seen, IsEmpty());
  EXPECT_THAT(agent.Reports(), IsEmpty());
  // Neither the entry before the start, nor the one after the reset, nor the agent's own start
  // line got as far as asking for a name.
  EXPECT_EQ(namesAsked, 0);

  Start();
  console.Write(LogType::Warning, "late", "trace");
  // The first entry seen is the line the agent logs while starting, the second is the warning. So
  // the callback does get the agent's own lines; the prefix only keeps them from being reported.
  EXPECT_THAT(seen, ElementsAre(StartsWith(std::string(kCrashAgentLogPrefix)), "late"));
}

TEST_F(CrashAgentTest, ItsOwnLinesCarryThePrefixAndNoEntryCarryingItIsReported) {
  Start();
  const std::vector<std::string> own = console.Messages(LogType::Log);
  // Without this check the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(own.empty());
  for (const auto& line : own) EXPECT_THAT(line, StartsWith(std::string(kCrashAgentLogPrefix)));

  // The prefix sits in the middle of the message here, so the handler has to look for it anywhere
  // in the text and not just at the start. The next entry is the prefix alone, with a type that
  // would otherwise be sent.
  console.LogError("wrapped " + std::string(kCrashAgentLogPrefix) + " upload failed");
  console.Write(LogType::Exception, std::string(kCrashAgentLogPrefix));
  EXPECT_THAT(agent.Reports(), IsEmpty());
  EXPECT_EQ(namesAsked, 0);

  // An empty entry carries no prefix.
  console.Write(LogType::Error, "");
  EXPECT_EQ(agent.Reports().size(), 1u);
}

TEST_F(CrashAgentTest, InitialisingAgainKeepsOneHookAndTakesTheNewId) {
  Start();
  agent.InitWithAppId("fedcba9876");
  EXPECT_EQ(agent.AppId(), "fedcba9876");
  console.LogError("once");
  // A second hook would handle the same entry twice and give two reports.
  EXPECT_EQ(agent.Reports().size(), 1u);

  // A reset removes the hook, so the next start installs one again, and only one.
  agent.Reset();
  Start();
  Start();
  console.LogError("still once");
  // Still 1 and not 2, which also shows that the reset emptied the list holding the report of
  // "once".
  EXPECT_EQ(agent.Reports().size(), 1u);
}

TEST_F(CrashAgentTest, ReportOnceStopsAfterTheFirstSentReport) {
  EXPECT_FALSE(agent.ReportOnce());
  Start();
  console.LogError("first");
  console.LogError("second");
  EXPECT_EQ(agent.Reports().size(), 2u);
  // Two reports went out, yet the flag stays false: it is raised only while report-once is
  // switched on.
  EXPECT_FALSE(agent.ReportedOnce());

  agent.Reset();
  // The counter belongs to the fixture, so the agent's reset leaves it alone; it has to be zeroed
  // by hand for the count of 2 at the end.
  namesAsked = 0;
  agent.SetReportOnce(true);
  Start();
  console.LogWarning("below the level, not sent");
  // An entry stopped by the level must not use up the single report, otherwise the error that
  // follows would be lost.
  EXPECT_FALSE(agent.ReportedOnce());
  console.LogError("first");
  console.LogError("second");
  ASSERT_EQ(agent.Reports().size(), 1u);
  EXPECT_EQ(agent.Reports()[0].message, "first");
  EXPECT_TRUE(agent.ReportedOnce());
  EXPECT_EQ(namesAsked, 2);  // the warning and the first error; the flag stops before the name
}

TEST_F(CrashAgentTest, TheDefaultLevelSendsErrorsAndExceptionsOnly) {
  EXPECT_EQ(agent.AutoReportLevel(), CrashSeverity::Error);
  Start();
  for (LogType type : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception})
    console.Write(type, "entry");
  // Assert is held back along with Warning and Log, so it ranks below Error in severity.
  EXPECT_THAT(Severities(), ElementsAre(CrashSeverity::Error, CrashSeverity::Exception));
}

TEST_F(CrashAgentTest, EachEntryTypeHasItsSeverity) {
  // With the level at Debug all five types pass. The agent's own start lines are Log entries too,
  // yet the list expected below holds a single Debug, because the prefix keeps them out.
  agent.SetAutoReportLevel(CrashSeverity::Debug);
  Start();
  for (LogType type : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception})
    console.Write(type, "entry");
  EXPECT_THAT(Severities(), ElementsAre(CrashSeverity::Error, CrashSeverity::Assert, CrashSeverity::Warning,
                                        CrashSeverity::Debug, CrashSeverity::Exception));
}

TEST_F(CrashAgentTest, TheReportRoutineSendsAtOrAboveTheLevel) {
  struct Case {
    CrashSeverity level;
    CrashSeverity severity;
    bool sent;
  };
  for (const Case& c : {Case{CrashSeverity::Error, CrashSeverity::Error, true},
                        Case{CrashSeverity::Error, CrashSeverity::Assert, false},
                        Case{CrashSeverity::Warning, CrashSeverity::Warning, true},
                        Case{CrashSeverity::Exception, CrashSeverity::Error, false},
                        Case{CrashSeverity::Exception, CrashSeverity::Exception, true}}) {
    SCOPED_TRACE(std::string(CrashSeverityName(c.level)) + " " + std::string(CrashSeverityName(c.severity)));
    // Empties the list between cases: the first case leaves one report, and the second expects
    // none.
    agent.Reset();
    agent.SetAutoReportLevel(c.level);
    // Called without a start, so the level check belongs to this routine itself and needs neither
    // the hook nor an app id.
    agent.ReportException("n", "m", "s", c.severity);
    EXPECT_EQ(agent.Reports().size(), c.sent ? 1u : 0u);
  }
}

TEST_F(CrashAgentTest, EntriesOfOtherThreadsAreReportedAtTheMainThreadDelivery) {
  Start();
  // The join makes sure the write has finished before the check. The list is then empty because
  // the entry waits for delivery, not because the worker was slow.
  std::thread([this] { console.LogError("from a worker"); }).join();
  EXPECT_THAT(agent.Reports(), IsEmpty());
  console.DeliverToMainThread();
  ASSERT_EQ(agent.Reports().size(), 1u);
  EXPECT_EQ(agent.Reports()[0].message, "from a worker");
}

}  // namespace
}  // namespace zt::platform
