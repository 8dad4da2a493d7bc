/*
 * Follows log calls from the two static classes, ZTDebugLogger and Log, to the one sink they
 * share. With no sink a call ends at once; otherwise a format string is turned into text by
 * Utility::Text, while plain text and objects are passed on as they are. An installed text helper
 * takes over the formatting for direct calls and log calls alike. Sink and helper are
 * process-wide, so the fixture clears both after each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "debuglib/log.hpp"
#include "debuglib/utility_text.hpp"
#include "debuglib/zt_debug_logger.hpp"
#include "debuglib/zt_exception.hpp"
#include "platform/text/composite_format.hpp"

namespace zt::debuglib {
namespace {

// The message holds a std::string for the text forms and the caller's own object for the object
// form.
struct Entry {
  LogLevel level;
  std::any message;
};

class RecordingSink : public ILogHelper {
 public:
  void Log(LogLevel level, const std::any& message) override { entries.push_back({level, message}); }
  std::vector<Entry> entries;
};

// Counts how often an argument is turned into text, to show the no-sink path never formats.
struct Probe {
  // Static, so conversions of copies are counted too; SetUp puts it back to 0 for each test.
  static inline int conversions = 0;
  operator std::string() const {
    ++conversions;
    return "probe";
  }
};

class FacadeTest : public ::testing::Test {
 protected:
  void SetUp() override { Probe::conversions = 0; }
  // Runs before the fixture's members are destroyed, so the logger lets go of the sink while it
  // still exists.
  void TearDown() override {
    ZTDebugLogger::SetLogHelper(nullptr);
    Utility::Text::SetTextHelper(nullptr);
  }
  RecordingSink sink;
};

// Throws std::bad_any_cast unless the message is exactly a std::string, so it checks the stored
// type as well.
std::string TextOf(const Entry& entry) {
  return std::any_cast<std::string>(entry.message);
}

// Every level through both classes: the level value passed and the formatted text.
struct LevelCase {
  const char* name;
  LogLevel level;
  std::function<void()> call;
};

// The calls are stored, not made, so the table can be built before a sink is installed.
const LevelCase kLevelCases[] = {
    {"logger debug", LogLevel::Debug, [] { ZTDebugLogger::Debug("d {0}", 1); }},
    {"logger info", LogLevel::Info, [] { ZTDebugLogger::Info("d {0}", 1); }},
    {"logger warning", LogLevel::Warning, [] { ZTDebugLogger::Warning("d {0}", 1); }},
    {"logger error", LogLevel::Error, [] { ZTDebugLogger::Error("d {0}", 1); }},
    {"logger fatal", LogLevel::Fatal, [] { ZTDebugLogger::Fatal("d {0}", 1); }},
    {"log debug", LogLevel::Debug, [] { Log::Debug("d {0}", 1); }},
    {"log info", LogLevel::Info, [] { Log::Info("d {0}", 1); }},
    {"log warning", LogLevel::Warning, [] { Log::Warning("d {0}", 1); }},
    {"log error", LogLevel::Error, [] { Log::Error("d {0}", 1); }},
    {"log fatal", LogLevel::Fatal, [] { Log::Fatal("d {0}", 1); }},
};

TEST_F(FacadeTest, EachLevelPassesItsValueAndTheFormattedText) {
  ZTDebugLogger::SetLogHelper(&sink);
  for (const LevelCase& c : kLevelCases) {
    SCOPED_TRACE(c.name);
    sink.entries.clear();
    c.call();
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_EQ(sink.entries[0].level, c.level);
    EXPECT_EQ(TextOf(sink.entries[0]), "d 1");
  }
}

TEST_F(FacadeTest, WithoutASinkNothingIsFormattedNorRaised) {
  // The null formats and "{5}" with a single argument cannot be formatted, so a call that got as
  // far as formatting would raise.
  const std::function<void()> calls[] = {
      [] { ZTDebugLogger::Error(nullptr, 1); },
      [] { Log::Error(nullptr, 1); },
      [] { ZTDebugLogger::Info("{5}", 1); },
      [] { ZTDebugLogger::Warning("{0}", Probe{}); },
      [] { Log::Fatal("{0} {1}", Probe{}, Probe{}); },
      [] { ZTDebugLogger::Debug(std::any(3)); },
      [] { Log::Info("plain"); },
  };
  for (const auto& call : calls) EXPECT_NO_THROW(call());
  EXPECT_EQ(Probe::conversions, 0);
}

TEST_F(FacadeTest, WithASinkTheCallsArriveAsTheHostExpects) {
  ZTDebugLogger::SetLogHelper(&sink);
  ZTDebugLogger::Info("a {0}", 5);
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_EQ(sink.entries[0].level, LogLevel::Info);
  EXPECT_EQ(TextOf(sink.entries[0]), "a 5");

  // The object form hands over the object itself, not a text of it.
  struct Payload {
    // A local type with no text form: getting it back by its own type shows that the object itself
    // arrived.
    int id;
  };
  sink.entries.clear();
  Log::Debug(std::any(Payload{7}));
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_EQ(std::any_cast<Payload>(sink.entries[0].message).id, 7);

  // The text forms pass the text unformatted, braces included.
  sink.entries.clear();
  ZTDebugLogger::Warning("{0} stays");
  Log::Error(std::string("{x}"));
  ASSERT_EQ(sink.entries.size(), 2u);
  EXPECT_EQ(TextOf(sink.entries[0]), "{0} stays");
  EXPECT_EQ(TextOf(sink.entries[1]), "{x}");

  // Sixteen arguments is the widest form.
  sink.entries.clear();
  // Places 0 to 9 give the digits, 10 to 13 the letters from two chars, a literal and a string;
  // 1.5 follows, and true is written as True.
  Log::Fatal("{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}{11}{12}{13}{14}{15}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 'a', 'b',
             "c", std::string("d"), 1.5, true);
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_EQ(TextOf(sink.entries[0]), "0123456789abcd1.5True");
}

TEST_F(FacadeTest, BadFormatsRaiseToTheCallerAndLogNothing) {
  ZTDebugLogger::SetLogHelper(&sink);
  try {
    // A null format raises the library's own exception, while malformed text raises the
    // formatter's: "{1}" asks for a second argument that is not there, and "{0" is never closed.
    ZTDebugLogger::Warning(nullptr, 1);
    ADD_FAILURE() << "a null format passed";
  } catch (const ZTException& e) {
    EXPECT_STREQ(e.what(), "Format is invalid.");
  }
  EXPECT_THROW(Log::Info("{1}", 1), platform::FormatError);
  EXPECT_THROW(ZTDebugLogger::Error("{0", 1), platform::FormatError);
  // Formatting comes before the sink is called, so a failed format leaves no entry.
  EXPECT_TRUE(sink.entries.empty());
}

TEST_F(FacadeTest, ClearingTheSinkSwitchesEveryFormOff) {
  ZTDebugLogger::SetLogHelper(&sink);
  Log::Info("on");
  ZTDebugLogger::SetLogHelper(nullptr);
  Log::Info("off");
  ZTDebugLogger::Info("off {0}", 1);
  ZTDebugLogger::Info(std::any(1));
  // The one entry dates from before the sink was removed.
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_EQ(TextOf(sink.entries[0]), "on");
}

TEST_F(FacadeTest, SinkFailuresReachTheCaller) {
  // The logger does not catch what a sink throws, so callers must expect it.
  struct FailingSink : ILogHelper {
    void Log(LogLevel, const std::any&) override { throw std::runtime_error("sink down"); }
  } failing;
  ZTDebugLogger::SetLogHelper(&failing);
  EXPECT_THROW(Log::Error("x {0}", 1), std::runtime_error);
}

// Answers with a fixed word, so any text made through it can be recognised. The format is copied
// because a string_view does not own its characters.
class FixedTextHelper : public ITextHelper {
 public:
  std::string Format(std::string_view format, std::span<const platform::FormatArg> args) override {
    seen_format = std::string(format);
    seen_args = args.size();
    return "helper";
  }
  std::string seen_format;
  std::size_t seen_args = 0;
};

TEST_F(FacadeTest, TextHelperReplacesStandardFormattingUntilCleared) {
  FixedTextHelper helper;
  Utility::Text::SetTextHelper(&helper);
  // Standard formatting would raise here, as there is no argument 9; the helper gets the text
  // unchecked.
  EXPECT_EQ(Utility::Text::Format("{9} is not checked", 1, 2), "helper");
  EXPECT_EQ(helper.seen_format, "{9} is not checked");
  EXPECT_EQ(helper.seen_args, 2u);
  // The null check comes before the helper.
  EXPECT_THROW(Utility::Text::Format(nullptr, 1), ZTException);

  ZTDebugLogger::SetLogHelper(&sink);
  Log::Info("x {0}", 1);
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_EQ(TextOf(sink.entries[0]), "helper");

  Utility::Text::SetTextHelper(nullptr);
  // Standard formatting is back: place 1 is 2.5 and place 0 is "a".
  EXPECT_EQ(Utility::Text::Format("{1}-{0}", "a", 2.5f), "2.5-a");
}

TEST(ZTExceptionTest, KeepsItsMessageAndCause) {
  const ZTException plain;
  EXPECT_STRNE(plain.what(), "");
  EXPECT_FALSE(plain.InnerException());
  // With no cause the call has to return quietly; std::rethrow_exception on a null pointer is
  // undefined.
  EXPECT_NO_THROW(plain.RethrowInner());

  // The cause keeps its own type, so it can be caught as std::logic_error below.
  const ZTException wrapped("outer", std::make_exception_ptr(std::logic_error("inner")));
  EXPECT_STREQ(wrapped.what(), "outer");
  try {
    wrapped.RethrowInner();
    ADD_FAILURE() << "no cause thrown";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "inner");
  }
}

}  // namespace
}  // namespace zt::debuglib
