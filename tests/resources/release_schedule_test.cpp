// The timed release on its own: what expires when, in which order the actions run, and what
// each release leaves in the two schedules.
#include "resources/release_schedule.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt::resources {
namespace {

// One run of RunExpiredReleases: both schedules and the clock going in, then the actions and what
// is left in both schedules. A schedule maps a name to its expiry time.
struct Case {
  const char* what;
  ReleaseSchedule full;
  ReleaseSchedule fileOnly;
  double now;
  std::vector<std::string> actions;  // "full:<name>" or "file:<name>", in the order they ran
  ReleaseSchedule fullAfter;
  ReleaseSchedule fileOnlyAfter;
};

// An entry expires when its time is less than now, so 5 at time 5 stays. Within one kind the order
// follows the name, not the time: "c" with 3 runs before "d" with 1.
TEST(ReleaseScheduleTest, ActsOnStrictlyExpiredEntriesFullReleasesFirst) {
  const std::vector<Case> cases = {
      {"an entry at exactly now stays", {{"a", 5}}, {{"b", 5}}, 5, {}, {{"a", 5}}, {{"b", 5}}},
      {"both kinds expire, full first", {{"b", 1}}, {{"a", 1}}, 2, {"full:b", "file:a"}, {}, {}},
      {"a full release takes the name out of the file-only schedule too",
       {{"a", 1}},
       {{"a", 1}, {"c", 9}},
       2,
       {"full:a"},
       {},
       {{"c", 9}}},
      {"only the expired ones go",
       {{"a", 1}, {"b", 7}},
       {{"c", 3}, {"d", 1}},
       4,
       {"full:a", "file:c", "file:d"},
       {{"b", 7}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Copies, because the run changes both schedules in place and the cases are const.
    ReleaseSchedule full = c.full;
    ReleaseSchedule fileOnly = c.fileOnly;
    // The list is working space owned by the caller. A stale name in it must not trigger an
    // action, and the list has to be empty again afterwards.
    std::vector<std::string> expired = {"left over"};
    std::vector<std::string> ran;
    RunExpiredReleases(full, fileOnly, expired, c.now,
                       {[&](const std::string& name) { ran.push_back("full:" + name); },
                        [&](const std::string& name) { ran.push_back("file:" + name); }});
    EXPECT_EQ(ran, c.actions);
    EXPECT_EQ(full, c.fullAfter);
    EXPECT_EQ(fileOnly, c.fileOnlyAfter);
    EXPECT_TRUE(expired.empty());
  }
}

TEST(ReleaseScheduleTest, AnActionThatReschedulesDoesNotDisturbThePass) {
  // Both entries are due at time 2. The action for "a" erases "b", yet "b" still gets its action,
  // so the due names must be gathered before the first action runs.
  ReleaseSchedule full = {{"a", 1}, {"b", 1}};
  ReleaseSchedule fileOnly;
  std::vector<std::string> expired;
  std::vector<std::string> ran;
  RunExpiredReleases(full, fileOnly, expired, 2,
                     {[&](const std::string& name) {
                        ran.push_back(name);
                        full.erase("b");  // unloading one bundle may drop another's entry
                        // The new entry, with expiry 1, is already due at time 2. No file action
                        // follows and fileOnly ends up empty, so a full release must remove the
                        // name from that schedule after its action, not before.
                        ScheduleRelease(fileOnly, name, 1);
                      },
                      [&](const std::string& name) { ran.push_back("file:" + name); }});
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(full.empty());
  EXPECT_TRUE(fileOnly.empty());
}

TEST(ReleaseScheduleTest, SchedulingAgainReplacesTheExpiry) {
  ReleaseSchedule schedule;
  ScheduleRelease(schedule, "a", 3);
  // The second call overwrites the 3 with 8 and adds no second entry, so the name is released
  // once, at the later time.
  ScheduleRelease(schedule, "a", 8);
  EXPECT_EQ(schedule, (ReleaseSchedule{{"a", 8}}));
}

}  // namespace
}  // namespace zt::resources
