#include "update/funnel/loss_track.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/java_calls.hpp"
#include "update_fixture.hpp"

namespace zt::update {
namespace {

using testing::ActivityCalls;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using Json = nlohmann::ordered_json;

// Bodies are compared as dumped text, so the order of the keys counts too. That is why Json is the
// ordered variant and Report lists its fields in the order they are sent.
class LossTrackTest : public testing::UpdateTest {
 protected:
  // The server id is passed as JSON because it differs by call: Add and AddEvent send an empty
  // text, AddUpdateProgress sends null.
  static Json Report(const char* event, const char* key, const char* value, Json serverId) {
    return {{"device_id", "dev-42"},
            {"app_version", "1.2.0"},
            {"pkg_version", "1.1.0"},
            {"player_id", ""},
            {"server_id", std::move(serverId)},
            {"event", event},
            {"key", key},
            {"value", value}};
  }
  std::vector<std::string> ReceivedBodies() {
    // A body that did not parse is kept with a marker, so a failed comparison shows what arrived.
    std::vector<std::string> bodies;
    for (const auto& report : gate.endpoint.Reports())
      bodies.push_back(report.json ? report.json->dump() : "<not JSON> " + report.body);
    return bodies;
  }
};

TEST_F(LossTrackTest, AStepIsAGateEventAndAnAnalyticsEventByItsName) {
  sdk::InitSdk::LocalVersion = "1.2.0";
  sdk::InitSdk::PkgVersion = "1.1.0";
  LossTrack::Add(LossReason::check_update_begin, std::string("1"));
  auto calls = ActivityCalls();
  // The size is asserted before the calls are indexed, since a shorter list would be read past its
  // end.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_THAT(calls[0], StartsWith(R"(trackEvent(SS)V "check_update_begin", )"));
  EXPECT_EQ(calls[1], R"(requestFireBaseEvent(SSS)V "check_update_begin", "", "")");
  ASSERT_TRUE(FramesUntilReports(1));
  EXPECT_THAT(ReceivedBodies(), ElementsAre(Report("custom_loss", "check_update_begin", "1", "").dump()));
}

TEST_F(LossTrackTest, PlainEventsAndProgressGoToTheGateOnly) {
  sdk::InitSdk::LocalVersion = "1.2.0";
  sdk::InitSdk::PkgVersion = "1.1.0";
  LossTrack::AddEvent(std::string("connect_gate"), std::string("gate.example"), std::string(""));
  // Waiting after each call fixes the order of arrival, which ElementsAre below depends on.
  ASSERT_TRUE(FramesUntilReports(1));
  LossTrack::AddUpdateProgress(30);
  ASSERT_TRUE(FramesUntilReports(2));
  EXPECT_THAT(ActivityCalls(), ::testing::IsEmpty());
  EXPECT_THAT(ReceivedBodies(),
              ElementsAre(Report("connect_gate", "gate.example", "", "").dump(),
                          Report("custom_loss", "resource_update_30per", "1", nullptr).dump()));
}

TEST_F(LossTrackTest, WithoutANetworkManagerOnlyTheGateEventIsSkipped) {
  // The manager carries the gate reports. Without it the step still makes both activity calls, and
  // the lost report leaves a warning that names it.
  platform::DestroyImmediate(manager());
  LossTrack::Add(LossReason::launchgame, std::string("1"));
  EXPECT_EQ(ActivityCalls().size(), 2u);
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Warning),
              ::testing::Contains("Report Event skipped, no network manager: launchgame"));
}

}  // namespace
}  // namespace zt::update
