// The crash-reporter set-up over the headless agent: the agent calls in order, the application id
// by stage, the version label, a package without its version file, the reports named after the
// player context, and the extras.
#include "logging/crash_reporter.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "log_fixture.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/crash/crash_agent.hpp"
#include "platform/device/system_info.hpp"

namespace zt::logging {
namespace {

using platform::CrashReport;
using platform::CrashSeverity;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The readers over files and a data cache of the test's own; the agent as in a new process.
class CrashReporterTest : public testing::LogTest {
 protected:
  // The agent is shared by the whole process, so state left by an earlier test must go before the
  // stage is chosen. This replaces the Develop stage that the base fixture set.
  CrashReporterTest() {
    platform::Crash().Reset();
    UseStage("Release");
    package["version.txt"] = "1.2.0";
    // A document shadows the package file of the same name, but only when the caller asks for
    // documents. A file found in neither place is an empty optional, not an exception.
    Hooks().loadFileBytes = [this](const std::string& relPath,
                                   bool containDocFiles) -> std::optional<std::string> {
      if (containDocFiles && documents.contains(relPath)) return documents.at(relPath);
      if (package.contains(relPath)) return package.at(relPath);
      return std::nullopt;
    };
    // Reads the package alone and throws on a missing file, which is how a test makes the set-up
    // fail partway.
    Hooks().loadInAppFileBytes = [this](const std::string& relPath) {
      if (!package.contains(relPath)) throw std::runtime_error("no package file " + relPath);
      return package.at(relPath);
    };
    // Misses count as reads too and yield an empty string. A count of zero therefore proves that
    // no context value was even asked for.
    Hooks().getData = [this](const std::string& key) {
      ++dataReads;
      return cache.contains(key) ? cache.at(key) : std::string();
    };
  }
  ~CrashReporterTest() override { platform::Crash().Reset(); }

  static void Init() { BuglyTool::Instance().InitBuglySDK(); }
  static std::vector<std::string> AgentCalls() { return platform::Trace().Texts("crash"); }
  static const std::vector<CrashReport>& Reports() { return platform::Crash().Reports(); }

  std::map<std::string, std::string> package;
  std::map<std::string, std::string> documents;
  std::map<std::string, std::string> cache;
  int dataReads = 0;
};

TEST_F(CrashReporterTest, OnReleaseTheAgentIsConfiguredThenStartedThenGivenTheDeviceAndTheCallbacks) {
  documents["version.txt"] = "1.2.7";
  // Drops whatever the fixture's own resets traced, so the list below starts with the set-up's
  // first call.
  platform::Trace().Clear();
  Init();
  EXPECT_THAT(AgentCalls(),
              ElementsAre("crash:ConfigDebugMode(off)",
                          "crash:ConfigDefault(channel: none, version: 1.2.0-1.2.7, user: none, delay: 0)",
                          "crash:InitWithAppId(7a19e6d3f0)", "crash:SetUserId(set)",
                          "crash:RegisterLogCallback", "crash:EnableExceptionHandler"));
  const std::string device = platform::SystemInfo::DeviceUniqueIdentifier();
  // With an empty identifier the next comparison could hold without any user id having been set.
  ASSERT_FALSE(device.empty());
  EXPECT_EQ(platform::Crash().UserId(), device);
  // The trace shows "set" in place of the identifier, so the real value must not turn up there.
  EXPECT_EQ(platform::Trace().Find("crash:SetUserId(" + device), platform::CallTrace::npos);
  EXPECT_EQ(dataReads, 0);
}

TEST_F(CrashReporterTest, TheApplicationIdFollowsTheStageAndTheTaiWanStagesStayOff) {
  struct Case {
    const char* stage;
    const char* appId;  // nullptr: no agent call at all
  };
  // Stage names match exactly and by case: "production" and "ReleaseGoogle" get the same id as
  // Develop, and so does an empty stage.
  for (const Case& c :
       {Case{"Release", "7a19e6d3f0"}, Case{"Production", "7a19e6d3f0"}, Case{"Develop", "2f60b1a874"},
        Case{"", "2f60b1a874"}, Case{"production", "2f60b1a874"}, Case{"ReleaseGoogle", "2f60b1a874"},
        Case{"TaiWanRelease", nullptr}, Case{"TaiWanProduction", nullptr}}) {
    SCOPED_TRACE(std::string("stage \"") + c.stage + "\"");
    platform::Crash().Reset();
    UseStage(c.stage);
    platform::Trace().Clear();
    // The error logged for an earlier row may have read the cache while its report was named, so
    // the count starts again for each row.
    dataReads = 0;
    Init();
    platform::Console().LogError("after the set-up");
    if (c.appId) {
      // Position 2 is the third entry, after the debug mode and the defaults, which must both be
      // in place before the agent starts.
      EXPECT_EQ(platform::Trace().Find(std::string("crash:InitWithAppId(") + c.appId + ")"), 2u);
      EXPECT_EQ(Reports().size(), 1u);
    } else {
      EXPECT_THAT(AgentCalls(), IsEmpty());
      EXPECT_THAT(Reports(), IsEmpty());
      EXPECT_EQ(dataReads, 0);
    }
  }
}

TEST_F(CrashReporterTest, TheVersionLabelJoinsThePackageAndCurrentTextsAsRead) {
  struct Case {
    const char* packageText;
    std::optional<std::string> documentText;
    const char* label;
  };
  // Without a document the current version falls back to the package text, giving 1.2.0-1.2.0. The
  // last row shows that a trailing newline is kept, not trimmed.
  for (const Case& c : {Case{"1.2.0", std::nullopt, "1.2.0-1.2.0"}, Case{"1.2.0", "1.2.7", "1.2.0-1.2.7"},
                        Case{"1.2.0\n", "1.2.7", "1.2.0\n-1.2.7"}}) {
    SCOPED_TRACE(c.label);
    package["version.txt"] = c.packageText;
    // Rows share the fixture, so a document from an earlier row would otherwise hide the fallback.
    documents.erase("version.txt");
    if (c.documentText) documents["version.txt"] = *c.documentText;
    Init();
    EXPECT_EQ(platform::Crash().Defaults().version, c.label);
  }
}

TEST_F(CrashReporterTest, APackageWithoutItsVersionFileFailsTheSetUpAfterTheDebugMode) {
  package.clear();
  // The document alone does not help: the package text is read by the call that throws, and the
  // exception leaves the set-up before the defaults are configured.
  documents["version.txt"] = "1.2.7";
  platform::Trace().Clear();
  EXPECT_THROW(Init(), std::runtime_error);
  EXPECT_THAT(AgentCalls(), ElementsAre("crash:ConfigDebugMode(off)"));
  EXPECT_FALSE(platform::Crash().Initialized());
}

TEST_F(CrashReporterTest, AnErrorIsReportedUnderThePlayerContextOfTheMoment) {
  Init();
  platform::Console().Write(platform::LogType::Error, "attempt to index a nil value", "main.lua:12");
  // Filled between the two errors and after the set-up, so the differing names show that the
  // context is read when an entry is reported. Missing values leave their labels in place with
  // nothing after them.
  cache = {{"ServerId", "7"}, {"PlayerId", "42"}, {"GameVersion", "1.0.3"}};
  platform::Console().Write(platform::LogType::Error, "second", "main.lua:40");
  EXPECT_THAT(Reports(),
              ElementsAre(CrashReport{"ServerId:  , PlayerId:  , GameVersion: ",
                                      "attempt to index a nil value", "main.lua:12", CrashSeverity::Error},
                          CrashReport{"ServerId: 7 , PlayerId: 42 , GameVersion: 1.0.3", "second",
                                      "main.lua:40", CrashSeverity::Error}));
}

TEST_F(CrashReporterTest, TheDefaultLevelReportsErrorsAndExceptionsAndLevelDebugReportsEveryType) {
  struct Case {
    platform::LogType type;
    CrashSeverity severity;
    bool atDefaultLevel;
  };
  // Assert stays unreported at the default level although Error and Exception pass. A plain Log
  // entry arrives with severity Debug, the level the second half sets to let everything through.
  for (const Case& c : {Case{platform::LogType::Error, CrashSeverity::Error, true},
                        Case{platform::LogType::Assert, CrashSeverity::Assert, false},
                        Case{platform::LogType::Warning, CrashSeverity::Warning, false},
                        Case{platform::LogType::Log, CrashSeverity::Debug, false},
                        Case{platform::LogType::Exception, CrashSeverity::Exception, true}}) {
    SCOPED_TRACE(std::string(platform::LogTypeName(c.type)));
    // Also brings back the default level, which the previous row left at Debug; without it the
    // first count would be wrong from the second row on.
    platform::Crash().Reset();
    Init();
    platform::Console().Write(c.type, "entry");
    EXPECT_EQ(Reports().size(), c.atDefaultLevel ? 1u : 0u);

    platform::Crash().Reset();
    // Set after the reset, which would undo it, and before the set-up, which must leave it alone.
    platform::Crash().SetAutoReportLevel(CrashSeverity::Debug);
    Init();
    platform::Console().Write(c.type, "entry");
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].severity, c.severity);
  }
}

// Two entries come before any callback is registered, and the third carries the agent's own
// prefix, which keeps its output from being reported back to it. The zero read count shows that
// the name is built only once an entry is due for a report.
TEST_F(CrashReporterTest, NoNameIsComposedForEntriesTheAgentDoesNotReport) {
  platform::Console().LogError("before the first set-up");
  Log::Error("through the logger, before the first set-up");
  Init();
  platform::Console().LogError(std::string(platform::kCrashAgentLogPrefix) + " upload failed");
  EXPECT_THAT(Reports(), IsEmpty());
  EXPECT_EQ(dataReads, 0);
}

TEST_F(CrashReporterTest, ARestartSetsUpAgainAndEachEntryIsStillReportedOnce) {
  Init();
  Init();
  // Six agent calls for each of the two set-ups: the second repeats the whole sequence instead of
  // returning early.
  EXPECT_EQ(platform::Trace().Texts("crash").size(), 12u);
  platform::Console().LogError("once");
  // Registering the callback twice must not make one entry arrive twice.
  EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(CrashReporterTest, WithReportOnceOnlyTheFirstErrorIsReported) {
  // The flag is set before the set-up and has to survive it. The second error is dropped although
  // its text differs from the first.
  platform::Crash().SetReportOnce(true);
  Init();
  platform::Console().LogError("first");
  platform::Console().LogError("second");
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].message, "first");
}

// Calls the handler directly, with no set-up needed. The empty PlayerId is left out altogether,
// unlike in the report name, where its label stays, and the keys keep their trailing colon.
TEST_F(CrashReporterTest, TheExtrasHoldTheNonEmptyContextValues) {
  cache = {{"ServerId", "7"}, {"PlayerId", ""}, {"GameVersion", "1.0.3"}};
  EXPECT_EQ(BuglyTool::LogCallbackExtrasHandler(),
            (std::map<std::string, std::string>{{"ServerId:", "7"}, {"GameVersion:", "1.0.3"}}));
}

}  // namespace
}  // namespace zt::logging
