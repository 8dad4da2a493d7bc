// The version check end to end: the client boots headless on the example package against the
// devservers' gate and either enters the Lua game, keeps retrying on the next gate, or shows the
// failure dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot_against_gate.hpp"
#include "lua/kit.hpp"
#include "lua/lua_module.hpp"
#include "platform/ui/g_root.hpp"
#include "update/check/game_version.hpp"
#include "update/loading/hot_update_views.hpp"
#include "update/loading/hu_loading.hpp"

namespace zt::testing {
namespace {

using devservers::CheckUpdateAnswer;
using Fault = CheckUpdateAnswer::Fault;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using Json = nlohmann::ordered_json;

CheckUpdateAnswer NoUpdate(std::string target = "1.0.0") {
  CheckUpdateAnswer answer;
  answer.updateType = "0";
  answer.target = std::move(target);
  return answer;
}

CheckUpdateAnswer Faulty(Fault fault) {
  CheckUpdateAnswer answer = NoUpdate();
  answer.fault = fault;
  return answer;
}

int LuaInitRuns() {
  return lua::Run<std::optional<int>>(lua::LuaModule::Instance().L(), "return e2eInitRuns", "=e2e")
      .value_or(0);
}

class VersionCheckE2ETest : public BootAgainstGateTest {};

TEST_F(VersionCheckE2ETest, NoUpdateRunsTheLuaGameAndAsksTheContentHostNothing) {
  Install("1.0.0", "1.0.0");
  gate.checkUpdate.SetAnswer(NoUpdate());
  Boot();
  ASSERT_TRUE(RunUntil(GameEntered)) << ConsoleText();
  RunUntil([] { return false; }, 2.0);  // anything the answer started has time to show

  EXPECT_EQ(LuaInitRuns(), 1);
  // The Lua game sees the check's answer.
  EXPECT_EQ(
      lua::Run<std::string>(lua::LuaModule::Instance().L(),
                            "local G = Zentharo.GameVersion\n"
                            "return G.RemoteVersion.String .. ' ' .. G.UpdateType .. ' ' .. G.FormalServer",
                            "=e2e"),
      "1.0.0 0 formal");
  EXPECT_FALSE(update::HULoading::IsOpen());
  EXPECT_EQ(gate.checkUpdate.RequestCount(), 1u);
  EXPECT_THAT(content.Requests(), IsEmpty());
  // A first check answered NoUpdate reports its end twice, around the game entry's own steps.
  EXPECT_THAT(FunnelSteps(),
              ElementsAre("launchgame", "check_update_begin", "check_update_end",
                          "prepare_first_launch_begin", "prepare_first_launch_end", "check_update_end"));
}

TEST_F(VersionCheckE2ETest, ARefusingGateIsAskedFourTimesOneSecondApartOnTheRotatedGatesThenTheDialogShows) {
  TestGate second, third, fourth;
  std::vector<TestGate*> gates = {&gate, &second, &third, &fourth};
  Configure("Production", {&gate, &second, &third, &fourth});
  CheckUpdateAnswer refusal = Faulty(Fault::HttpError);
  refusal.httpStatus = 503;
  for (TestGate* g : gates) g->checkUpdate.SetAnswer(refusal);
  Install("1.0.0", "1.0.0");
  Boot();

  struct Arrival {
    std::size_t gate;
    double engineTime;
  };
  std::vector<Arrival> arrivals;
  std::vector<std::size_t> seen(gates.size(), 0);
  auto watch = [&] {
    for (std::size_t i = 0; i < gates.size(); ++i)
      for (std::size_t n = gates[i]->checkUpdate.RequestCount(); seen[i] < n; ++seen[i])
        arrivals.push_back({i, EngineTime()});
  };
  ASSERT_TRUE(RunUntil([] { return !FailureDialogText().empty(); }, 20, watch));
  RunUntil([] { return false; }, 3.0, watch);  // and no fifth request follows

  // The exact "Production" stage leaves the last backup gate out of the rotation.
  ASSERT_EQ(arrivals.size(), 4u);
  EXPECT_THAT(
      (std::vector<std::size_t>{arrivals[0].gate, arrivals[1].gate, arrivals[2].gate, arrivals[3].gate}),
      ElementsAre(0u, 1u, 2u, 0u));
  for (std::size_t i = 1; i < arrivals.size(); ++i)
    EXPECT_NEAR(arrivals[i].engineTime - arrivals[i - 1].engineTime, 1.0, 0.1) << "between requests " << i;
  EXPECT_THAT(FailureDialogText(), StartsWith("No connection. errCode:"));
  EXPECT_THAT(FailureDialogText(), HasSubstr("503"));
  EXPECT_EQ(update::GameVersion::retryCount, 0);
  EXPECT_FALSE(GameEntered());

  // Each failure reported its step with the gate asked and the error.
  std::vector<Json> failures;
  for (const auto& record : LoginProcessRecords()) {
    Json json = Json::parse(record);
    if (json["step"] == "20_check_update_fail") failures.push_back(json);
  }
  ASSERT_EQ(failures.size(), 4u);
  EXPECT_EQ(failures[0]["failed_url"], gate.Url() + "/auth/checkupdate");
  EXPECT_EQ(failures[1]["failed_url"], second.Url() + "/auth/checkupdate");
  EXPECT_THAT(failures[3]["failed_code"].get<std::string>(), HasSubstr("503"));

  // "ReLogin" starts a new series against the gate now selected, which lets the game run.
  for (TestGate* g : gates) g->checkUpdate.SetAnswer(NoUpdate());
  auto& root = platform::GRoot::inst();
  std::shared_ptr<update::HotUpdate::UI_Alert> dialog;
  for (int i = 0; i < root.numChildren() && !dialog; ++i)
    dialog = std::dynamic_pointer_cast<update::HotUpdate::UI_Alert>(root.GetChildAt(i));
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->m_btnLeft->Click());
  ASSERT_TRUE(RunUntil(GameEntered, 5, watch));
  EXPECT_EQ(arrivals.size(), 5u);
  EXPECT_EQ(FailureDialogText(), "");
}

TEST_F(VersionCheckE2ETest, AnAnswerDelayedPastTheTimeOutIsAFailureAndTheNextGateIsAsked) {
  CheckUpdateAnswer slow = Faulty(Fault::Delay);
  slow.delaySeconds = 30;  // ended by the fixture once the test is done
  gate.checkUpdate.SetAnswers({slow, NoUpdate()});
  Install("1.0.0", "1.0.0");
  Boot();
  ASSERT_TRUE(RunUntil(GameEntered, 20));
  EXPECT_EQ(gate.checkUpdate.RequestCount(), 2u);
  std::vector<std::string> failures;
  for (const auto& record : LoginProcessRecords())
    if (Json json = Json::parse(record); json["step"] == "20_check_update_fail")
      failures.push_back(json["failed_code"].get<std::string>());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THAT(failures[0], HasSubstr("imed out"));
}

// Every kind of bad answer takes the failure path: four requests, then the dialog with the error.
struct FaultCase {
  const char* name;
  CheckUpdateAnswer answer;
  const char* errorPart;  // in the dialog's error text
};

CheckUpdateAnswer WithBody(std::string body) {
  CheckUpdateAnswer answer;
  answer.body = std::move(body);
  return answer;
}

CheckUpdateAnswer Missing(const char* key) {
  CheckUpdateAnswer answer = Faulty(Fault::MissingKey);
  answer.missingKey = key;
  return answer;
}

CheckUpdateAnswer HotUpdateTo(const char* target) {
  CheckUpdateAnswer answer;
  answer.updateType = "3";
  answer.target = target;
  return answer;
}

std::vector<FaultCase> FaultCases() {
  return {
      {"HttpError", Faulty(Fault::HttpError), "500"},
      {"DroppedConnection", Faulty(Fault::Drop), ""},
      {"BadJson", Faulty(Fault::BadJson), "gate reply is not JSON"},
      {"NotAnObject", WithBody(R"(["isWhiteDevice", "updateType", "target"])"), "not a JSON object"},
      {"NoWhiteDeviceKey", Missing("isWhiteDevice"), "\"isWhiteDevice\" is missing"},
      {"NoUpdateTypeKey", Missing("updateType"), "\"updateType\" is missing"},
      {"NoTargetKey", Missing("target"), "\"target\" is missing"},
      {"UpdateTypeNotANumber", WithBody(R"({"isWhiteDevice":"false","updateType":"soon","target":"1.0.0"})"),
       "\"updateType\" is not an integer"},
      {"TargetNotAVersion", WithBody(R"({"isWhiteDevice":"false","updateType":"0","target":"1.x.0"})"),
       "\"target\" is not a version"},
      {"HotUpdateTargetWithAFourthPart", HotUpdateTo("1.2.3.4"), "\"target\" must be three"},
      {"HotUpdateTargetWithASign", HotUpdateTo("1.-2.3"), "\"target\" must be three"},
  };
}

void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.name;
}

class FaultE2ETest : public BootAgainstGateTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultE2ETest, ReachesTheFailurePath) {
  gate.checkUpdate.SetAnswer(GetParam().answer);
  Install("1.0.0", "1.0.0");
  Boot();
  ASSERT_TRUE(RunUntil([] { return !FailureDialogText().empty(); }, 20));
  EXPECT_EQ(gate.checkUpdate.RequestCount(), 4u);
  const std::string text = FailureDialogText();
  ASSERT_THAT(text, StartsWith("No connection. errCode:"));
  EXPECT_GT(text.size(), std::string("No connection. errCode:").size());
  EXPECT_THAT(text, HasSubstr(GetParam().errorPart));
  EXPECT_FALSE(GameEntered());
  EXPECT_THAT(content.Requests(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(BadAnswers, FaultE2ETest, ::testing::ValuesIn(FaultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The versions reported: the installed one, except that a package with a higher third number
// (only the third numbers are compared) or an application upgrade makes it the package's.
// (Installed 1.3.7 with package 1.4.2 keeping 1.3.7 is a unit case: the boot never reads it.)
struct VersionCase {
  const char* name;
  const char* installed;
  const char* aligned;  // the package version the documents were last aligned with
  const char* package;
  const char* reported;
};

void PrintTo(const VersionCase& c, std::ostream* out) {
  *out << c.name;
}

class ReportedVersionE2ETest : public BootAgainstGateTest,
                               public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ReportedVersionE2ETest, TheRequestBodyCarriesThem) {
  const VersionCase& c = GetParam();
  WritePackage("version.txt", c.package);
  WriteDocument("version.txt", c.installed);
  WriteDocument("transfered_version.txt", c.aligned);
  for (const char* version : {c.installed, c.package}) AddManifest(version);
  gate.checkUpdate.SetAnswer(NoUpdate(c.package));
  Boot();
  ASSERT_TRUE(RunUntil(GameEntered)) << ConsoleText();

  const auto requests = gate.checkUpdate.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].contentType, "application/json;charset=utf-8");
  ASSERT_TRUE(requests[0].json);
  const Json& body = *requests[0].json;
  std::vector<std::string> keys;
  for (const auto& [key, value] : body.items()) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("device_id", "device_os", "version", "pkg_version", "identifier",
                                "need_device_count"));
  EXPECT_EQ(body["version"], c.reported);
  EXPECT_EQ(body["pkg_version"], c.package);
  EXPECT_EQ(body["device_os"], "Android");
  EXPECT_EQ(body["need_device_count"], false);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ReportedVersionE2ETest,
    ::testing::Values(VersionCase{"LowerFixNumberTakesThePackage", "1.3.2", "1.3.5", "1.3.5", "1.3.5"},
                      VersionCase{"OnlyTheFixNumberIsCompared", "1.4.0", "1.3.5", "1.3.5", "1.3.5"},
                      // Documents older than the package are not read at all (the file search
                      // strategy), so the check never sees 1.3.7 here.
                      VersionCase{"AnOlderInstallIsNotRead", "1.3.7", "1.4.2", "1.4.2", "1.4.2"},
                      VersionCase{"AnUpgradePurgesToThePackage", "1.3.9", "1.3.0", "1.3.5", "1.3.5"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::testing
