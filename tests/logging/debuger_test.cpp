/*
 * Checks the assertion, null-check and timing helpers by what they leave behind: the exception
 * raised, the text handed to error subscribers and the entry in the engine console. AssertTest
 * subscribes to error events and captures stdout for the length of each test. The timing tests use
 * the plain LogTest fixture and judge by returned strings and console entries.
 */
#include "logging/debuger.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "logging/log_fixture.hpp"

namespace zt::logging {
namespace {

using platform::LogType;
using ::testing::ContainsRegex;
using testing::LogTest;
using ::testing::MatchesRegex;

class AssertTest : public LogTest {
 protected:
  AssertTest() {
    Log::SubscribeLogError([this](const std::string& m) { events.push_back(m); });
    ::testing::internal::CaptureStdout();
  }
  // The capture from the constructor must end here, because gtest allows just one stdout capture
  // at a time.
  ~AssertTest() override { ::testing::internal::GetCapturedStdout(); }

  // Catches AssertionError alone, so another exception type fails the test; the placeholder makes
  // a call that raises nothing fail the comparison.
  template <typename F>
  std::string Raised(F call) {
    try {
      call();
    } catch (const AssertionError& e) {
      return e.what();
    }
    return "(nothing raised)";
  }

  std::vector<std::string> events;
};

TEST_F(AssertTest, FailedAssertionsLogThenRaiseTheirTexts) {
  // Log::Assert logs one text and raises a shorter one, while Debuger::Assert uses the same
  // prefixed text for both. Null pointers, zero and an empty shared_ptr count as failed
  // conditions.
  const struct {
    std::function<void()> call;
    const char* logged;
    const char* raised;
  } cases[] = {
      {[] { Log::Assert(false); }, "Assertion Failed!", "Assert"},
      {[] { Log::Assert(static_cast<const int*>(nullptr)); }, "Assertion Failed!", "Assert"},
      {[] { Log::Assert(0LL); }, "Assertion Failed!", "Assert"},
      {[] { Debuger::Assert(false); }, "Assert Failed! ", "Assert Failed! "},
      {[] { Debuger::Assert(0); }, "Assert Failed! ", "Assert Failed! "},
      {[] { Debuger::Assert(std::shared_ptr<int>()); }, "Assert Failed! ", "Assert Failed! "},
      {[] { Debuger::Assert(false, "{0} Script Must Return Lua Table with functions!", "Game/Mod"); },
       "Assert Failed! Game/Mod Script Must Return Lua Table with functions!",
       "Assert Failed! Game/Mod Script Must Return Lua Table with functions!"},
      {[] { Debuger::Assert(false, "braces {0} stay without arguments"); },
       "Assert Failed! braces {0} stay without arguments",
       "Assert Failed! braces {0} stay without arguments"},
  };
  for (const auto& c : cases) {
    events.clear();
    platform::Console().ClearEntries();
    EXPECT_EQ(Raised(c.call), c.raised);
    EXPECT_EQ(events, std::vector<std::string>{c.logged});
    ASSERT_EQ(Entries().size(), 1u) << c.logged;
    EXPECT_EQ(Entries()[0].type, LogType::Error);
    // A search is enough here: the time stamp comes before this text and a method name after the
    // tab.
    EXPECT_NE(Entries()[0].message.find(std::string("[ERROR]") + c.logged + "\n\n:0\t"), std::string::npos);
  }
}

TEST_F(AssertTest, PassingAssertionsDoNothing) {
  int value = 1;
  Log::Assert(true);
  Log::Assert(&value);
  Debuger::Assert(5);
  Debuger::Assert(true, "bad {");  // the message is only formatted on failure
  Debuger::Assert(std::make_shared<int>(1));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Entries().empty());
  // With a value after the text the message is formatted, and the format error comes out before an
  // event is sent.
  EXPECT_THROW(Debuger::Assert(false, "bad {", 1), platform::FormatError);
  EXPECT_TRUE(events.empty());
}

TEST_F(AssertTest, CheckLogsAnErrorForNullOnly) {
  int value = 0;
  EXPECT_TRUE(Debuger::Check(&value, "never"));
  EXPECT_FALSE(Debuger::Check(nullptr));
  // The prefix goes before the formatted text, so "{0} missing" with "icon" gives "[!!!]icon
  // missing".
  EXPECT_FALSE(Debuger::Check(nullptr, "{0} missing", FormatArgs(std::vector<FormatArg>{"icon"})));
  EXPECT_EQ(events, (std::vector<std::string>{"[!!!][Check Null] Failed!", "[!!!]icon missing"}));
}

TEST_F(LogTest, RecordTimeStackHoldsTenMeasurements) {
  // Fills the stack with k0 to k9. The refused eleventh leaves it unchanged, so k9 is still the
  // first to come off.
  for (int i = 0; i < 10; ++i) Debuger::BeginRecordTime("k" + std::to_string(i));
  EXPECT_THROW(Debuger::BeginRecordTime("eleventh"), std::out_of_range);
  std::string last = Debuger::EndRecordTime(false);
  EXPECT_THAT(last, MatchesRegex(R"(\[RecordTime\] k9 use [-0-9.E+]+s\.)"));
  // Takes off k8 to k1 without console entries, which leaves k0 for the call that does log.
  for (int i = 8; i >= 1; --i) Debuger::EndRecordTime(false);
  Debuger::EndRecordTime(true);
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_NE(Entries()[0].message.find("[RecordTime] k0 use "), std::string::npos);
  EXPECT_THROW(Debuger::EndRecordTime(false), std::out_of_range);
  Debuger::BeginRecordTime("again");  // the failures left the stack usable
  EXPECT_NE(Debuger::EndRecordTime(false).find("again"), std::string::npos);
}

TEST_F(LogTest, WatchPerformanceWarnsWithSevenDecimals) {
  bool ran = false;
  Debuger::WatchPerformance("took {0}s", [&] { ran = true; });
  EXPECT_TRUE(ran);
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].type, LogType::Warning);
  EXPECT_THAT(Entries()[0].message, ContainsRegex("\\]took [0-9]+\\.[0-9]{7}s\n"));
}

}  // namespace
}  // namespace zt::logging
