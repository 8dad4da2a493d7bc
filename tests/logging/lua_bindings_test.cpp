/*
 * Runs small Lua scripts against the logger's bindings and checks the outcome on the C++ side, in
 * console entries, the log file or values handed back. Scripts share the logger's global state
 * with C++, so a level or sink set in one is seen in the other. The later tests cover script
 * functions subscribed to LogErrorEvent, which must run on the main thread and must not outlive
 * their Lua state.
 */
#include "logging/lua_bindings.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "logging/log.hpp"
#include "logging/log_fixture.hpp"
#include "lua/kit.hpp"

namespace zt::logging {
namespace {

using platform::LogType;

class LogBindingsTest : public testing::LogTest {
 protected:
  LogBindingsTest() { RegisterLogBindings(state); }
  // This body runs before the state member is destroyed, so script subscribers are gone by the
  // time their Lua state closes.
  ~LogBindingsTest() override { DropScriptLogErrorSubscribers(); }

  template <typename R = void>
  R Run(const std::string& code) {
    return lua::Run<R>(state, code);
  }
  // Returns the Lua error's message without the traceback, or a fixed text when the code succeeds.
  std::string ErrorOf(const std::string& code) {
    try {
      Run(code);
    } catch (const lua::LuaError& e) {
      return e.Message();
    }
    return "(no error)";
  }

  lua::StateOwner state;
};

TEST_F(LogBindingsTest, ScriptsFormatOnlyWhenValuesFollowTheText) {
  Run("Zentharo.Log.Info('a {0}')");
  Run("Zentharo.Log.Warning('{0}|{1}|{2}|{3:F1}', 'x', 2, true, 0.25)");
  // An explicit nil still counts as a value, so the text is formatted and {0} becomes empty.
  Run("Zentharo.Log.Info('{0}', nil)");
  auto entries = Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].message, Line("14:03:22.0571", "a {0}"));
  EXPECT_EQ(entries[1].type, LogType::Warning);
  // Values follow .NET-style formatting: true is written "True", and 0.25 with F1 rounds up to
  // 0.3.
  EXPECT_EQ(entries[1].message, Line("14:03:22.0571", "x|2|True|0.3"));
  EXPECT_EQ(entries[2].message, Line("14:03:22.0571", ""));
  EXPECT_NE(ErrorOf("Zentharo.Log.Error('bad {', 1)").find("correct format"), std::string::npos);
}

TEST_F(LogBindingsTest, LevelPropertyAndEnumAgree) {
  EXPECT_TRUE(Run<bool>("return Zentharo.LogLevel.All == 0 and Zentharo.LogLevel.Error == 5"));
  EXPECT_EQ(Run<int>("return Zentharo.Log.LogLevel"), 3);
  Run("Zentharo.Log.LogLevel = Zentharo.LogLevel.All; Zentharo.Log.Trace('t')");
  EXPECT_EQ(Log::Level(), LogLevel::All);
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].type, LogType::Warning);
  // A plain number outside the enum is accepted and kept as it is.
  Run("Zentharo.Log.LogLevel = 6");
  EXPECT_EQ(static_cast<int>(Log::Level()), 6);
  EXPECT_FALSE(Run<bool>("return Zentharo.Log.IsUnityEditor"));
}

TEST_F(LogBindingsTest, LogsAndFilesFromScripts) {
  Run("Zentharo.Log.Logs({'a', 1})");
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].message, Line("14:03:22.0571", "a, 1, "));
  // A hole in the list raises an error instead of shortening the list or leaving a gap.
  EXPECT_NE(ErrorOf("Zentharo.Log.Logs({'a', nil, 'c'})"), "(no error)");

  Run("Zentharo.Log.IsLogFile = true");
  EXPECT_TRUE(Run<bool>("return Zentharo.Log.IsLogFile"));
  Run("Zentharo.Log.LogToFile('direct ')");
  Run("Zentharo.Log.Info('via sink')");
  EXPECT_TRUE(Run<bool>("return Zentharo.Log.HasLogFile()"));
  EXPECT_EQ(Run<std::string>("return Zentharo.Log.GetLogPath()"), Log::GetLogPath());
  // The direct write has no newline of its own, so the sink's line follows on the same row. The
  // sink adds two newlines after the line's own ending.
  EXPECT_EQ(temp().Read("persistent/logs/game_2026_1_5.log"),
            "direct " + Line("14:03:22.0571", "via sink") + "\n\n");
  // The file exists by now, so asking for a new one fails and reaches the script as a Lua error.
  EXPECT_NE(ErrorOf("Zentharo.Log.LogToFile('x', false)"), "(no error)");
  EXPECT_NE(ErrorOf("Zentharo.Log.AddLogCallback(function() end)").find("LogCallback"), std::string::npos);
}

TEST_F(LogBindingsTest, TopStackComesBackAsATable) {
  EXPECT_TRUE(
      Run<bool>("local f = Zentharo.Log.GetTopStack(0)\n"
                "return f.file == '' and f.line == 0 and f.method == 'zt::logging::Log::GetTopStack'"));
}

TEST_F(LogBindingsTest, ErrorEventReachesScriptsWithTheMessageAlone) {
  ::testing::internal::CaptureStdout();
  Run("seen = {}\n"
      "function keep(m) seen[#seen + 1] = m end\n"
      "Zentharo.Log.LogErrorEvent('+', keep)\n"
      "Zentharo.Log.Error('x {0}', 1)\n"
      "Zentharo.Log.LogErrorEvent('-', keep)\n"
      "Zentharo.Log.Error('after')");
  ::testing::internal::GetCapturedStdout();
  // The event carries the formatted text without stamp or frame. "after" is missing because '-'
  // with the same function object ended the subscription.
  EXPECT_EQ(Run<std::string>("return table.concat(seen, ',')"), "x 1");
  EXPECT_NE(ErrorOf("Zentharo.Log.LogErrorEvent('*', keep)").find("\"+\" or \"-\""), std::string::npos);
}

TEST_F(LogBindingsTest, ScriptSubscriberThatLogsAnErrorDoesNotRecurse) {
  ::testing::internal::CaptureStdout();
  Run("a, b = {}, {}\n"
      "Zentharo.Log.LogErrorEvent('+', function(m) a[#a + 1] = m; Zentharo.Log.Error('again: ' .. m) end)\n"
      "Zentharo.Log.LogErrorEvent('+', function(m) b[#b + 1] = m end)\n"
      "Zentharo.Log.Error('x')");
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(Run<std::string>("return table.concat(a, ',')"), "x");
  // The second function gets "again: x" first, since it is sent while the first is still handling
  // "x". The first isn't called for its own error, which would otherwise repeat without end.
  EXPECT_EQ(Run<std::string>("return table.concat(b, ',')"), "again: x,x");
}

TEST_F(LogBindingsTest, OffThreadErrorsReachScriptsOnTheMainThreadNextFrame) {
  Run("seen = {}\nZentharo.Log.LogErrorEvent('+', function(m) seen[#seen + 1] = m end)");
  ::testing::internal::CaptureStdout();
  std::thread worker([] { Log::Error("socket closed"); });
  worker.join();
  // The worker has finished, but the script function has not run on its thread; the error waits
  // for the frame in Step.
  EXPECT_EQ(Run<int>("return #seen"), 0);
  Step();
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(Run<std::string>("return table.concat(seen, ',')"), "socket closed");
}

TEST_F(LogBindingsTest, ClosedStateSubscribersAreNeverCalled) {
  Run("Zentharo.Log.LogErrorEvent('+', function(m) error('must not run') end)");
  ::testing::internal::CaptureStdout();
  std::thread worker([] { Log::Error("queued before the restart"); });
  worker.join();
  // The queue still holds an error meant for a function of the old state. Neither the frame nor
  // the later error may call into it.
  state.Reopen();  // the environment is rebuilt before the frame
  RegisterLogBindings(state);
  Step();
  Log::Error("after the restart");
  ::testing::internal::GetCapturedStdout();
  // The handler raises if it ever runs, and an entry with this text would be the sign of that.
  for (const auto& e : Entries())
    EXPECT_EQ(e.message.find("subscriber failed"), std::string::npos) << e.message;
}

}  // namespace
}  // namespace zt::logging
