#include "platform/core/call_trace.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt::platform {
namespace {

// Past the limit the oldest entry's storage is written over: nothing of what it held may stay
// (a longer call, a detail where the new entry has none).
TEST(CallTrace, EntriesPastTheLimitAreTheNewestAndWhollyRewritten) {
  CallTrace trace;
  trace.SetEntryLimit(3);
  trace.Record("engine", "A.very.long.call.name.beyond.small.strings",
               "a detail long enough to be on the heap");
  trace.Record("ui", "B", "b");
  trace.Record("java", "C");
  trace.Record("x", "D");  // over the first: shorter call, no detail
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"ui:B(b)", "java:C", "x:D"}));
  trace.Record("assets", "E", {"bundle", ":", "a"});  // detail from its parts
  trace.Record("y", "F", {});
  trace.Record("z", "G", {"", "only", ""});
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"assets:E(bundle:a)", "y:F", "z:G(only)"}));
  EXPECT_EQ(trace.Entries().front(), (TraceEntry{"assets", "E", "bundle:a"}));

  trace.SetEntryLimit(1);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"z:G(only)"}));
  trace.Record("w", "H");
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"w:H"}));
}

TEST(CallTrace, DetailPartsReadAsOneDetail) {
  CallTrace trace;
  trace.Record("assets", "AssetBundle.LoadFromFile", {"/p/f", "@", "12"});
  trace.Record("assets", "AssetBundle.LoadFromFile", "/p/f@12");
  const auto entries = trace.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], entries[1]);
  EXPECT_EQ(trace.Find("assets:AssetBundle.LoadFromFile(/p/f@12)"), 0u);
}

// Off, both forms of Record keep nothing, and what was kept before stays readable.
TEST(CallTrace, WhileOffNothingIsRecordedAndTheKeptEntriesStay) {
  CallTrace trace;
  EXPECT_TRUE(trace.Recording());
  trace.Record("engine", "A");
  trace.SetRecording(false);
  trace.Record("engine", "B", "b");
  trace.Record("assets", "C", {"c", "d"});
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"engine:A"}));
  trace.SetRecording(true);
  trace.Record("ui", "D");
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"engine:A", "ui:D"}));
}

}  // namespace
}  // namespace zt::platform
