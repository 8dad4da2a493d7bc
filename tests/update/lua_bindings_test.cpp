#include "update/lua_bindings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lua/kit.hpp"
#include "sdk/java_calls.hpp"
#include "lua/engine_bindings.hpp"
#include "sdk/lua_bindings.hpp"
#include "update_fixture.hpp"

namespace zt::update {
namespace {

using ::testing::HasSubstr;

class UpdateFromLua : public testing::UpdateTest {
 protected:
  UpdateFromLua() {
    lua::RegisterEngineBindings(state_);
    sdk::RegisterSdkBindings(state_);
    RegisterUpdateBindings(state_);
    Run(R"(
      function check(cond, what) if not cond then error("check failed: " .. what, 2) end end
      function fails(fn, ...)
        local ok, err = pcall(fn, ...)
        check(not ok, "expected an error")
        return tostring(err)
      end
    )");
  }
  void Run(const std::string& code) { lua::Run(state_, code, "test"); }
  template <class R>
  R Eval(const std::string& code) {
    return lua::Run<R>(state_, code, "test");
  }

  lua::StateOwner state_;
};

TEST_F(UpdateFromLua, VersionsCompareByTheirNumbers) {
  // 1.9.99 sorts below 1.10.0 because 9 is less than 10, though a text comparison would say the
  // opposite. New without an argument and New(nil) both give the zero version.
  Run(R"(
    local V = Zentharo.Version
    local a, b = V.New("1.9.99"), V.New("1.10.0")
    check(a < b and a <= b and b > a and not (b < a), "ordering")
    check(V.New(" 1.2.3 ") == V.New("01.2.3"), "equal numbers")
    check(V.New("1.2.3") ~= V.New("1.2.4"), "different numbers")
    local z = V.New()
    check(z.String == "0.0.0" and z:isZero() and V.New(nil):isZero(), "zero")
    local v = V.New("1.2.3.4")
    check(v.Main == 1 and v.Fix == 3 and v:GetVersionFileName() == "version_list_1.2.3.4", "fields")
    v.Fix = 9
    check(v.Fix == 9, "writable")
    check(V.VersionFileName == "version.txt" and V.TransferedVersionFileName == "transfered_version.txt", "names")
    check(Zentharo.UpdateType.HotUpdate == 3 and Zentharo.UpdateType.NoUpdate == 0, "update types")
    check(Zentharo.LossReason.check_update_begin == 3 and Zentharo.LossReason.recommend_gate == 35, "reasons")
  )");
  // A malformed text becomes a Lua error that pcall can catch, and its message reaches the script.
  EXPECT_THAT(Eval<std::string>("return fails(Zentharo.Version.New, '1.2')"), HasSubstr("not a version"));
}

TEST_F(UpdateFromLua, GateConfigIsReadAndWrittenAsTables) {
  WritePackage("config.json",
               R"({"Develop": {"Gate": "https://g", "BackupGates": ["a:1:x", "b:2:y"], "N": 5}})");
  // The same setting has two forms: N is the number 5 in the Config table but the text "5" from
  // GetValue, and an unknown key gives nil. Lists count from 1 in Lua, so "b:2:y" is entry 2. The
  // last two lines expect errors: backupGateIdx cannot be assigned, and a table that holds a
  // function cannot become a configuration.
  Run(R"(
    local G = Zentharo.GateConfig
    check(G.GetStage() == "Develop" and G.IsDev() and not G.IsProduction(), "stage")
    check(G.ins.Develop.Gate == "https://g" and G.ins.Develop.BackupGates[2] == "b:2:y", "ins")
    check(G.Config().N == 5 and G.GetValue("N") == "5" and G.GetValue("none") == nil, "values")
    local hosts = G.Hosts()
    check(#hosts == 2 and hosts[1] == "a:1:x", "hosts")
    check(G.GateUrl() == "https://g" and G.GateHost() == "g", "gate")
    G.BuildStage = "Beta"
    check(G.buildStage == "Beta", "build stage")
    G.ins = {Develop = {Gate = "https://h", BackupGates = {}}}
    check(G.GateUrl() == "https://h", "ins replaced")
    check(G.countryKey == "__my_country" and G.backupGateIdx == 0, "constants")
    fails(function() G.backupGateIdx = 3 end)
    fails(function() G.ins = {Develop = function() end} end)
  )");
  EXPECT_EQ(GateConfig::buildStage, "Beta");
  EXPECT_EQ(GateConfig::GetValue("Gate"), "https://h");
}

TEST_F(UpdateFromLua, ScriptsReportStepsAndWriteVersionFiles) {
  WritePackage("version.txt", "1.0.0");
  Run(R"(
    Zentharo.LossTrack.Add(Zentharo.LossReason.ping_test, "7")
    Zentharo.LossTrack.AddEvent("use_backup_gate", "g", nil)
    Zentharo.GameVersion.SetLocalVersion("1.0.1")
  )");
  // The package stays at 1.0.0: a script's new local version goes to the documents folder.
  EXPECT_EQ(ReadDocument("version.txt"), "1.0.1");
  EXPECT_THAT(testing::ActivityCalls(),
              ::testing::Contains(R"(requestFireBaseEvent(SSS)V "ping_test", "", "")"));
  ASSERT_TRUE(FramesUntilReports(2));
  EXPECT_THAT(gate.endpoint.KeysOf("custom_loss"), ::testing::ElementsAre("ping_test"));
  EXPECT_THAT(gate.endpoint.KeysOf("use_backup_gate"), ::testing::ElementsAre("g"));
  // The report is looked up by its event, so the order of arrival does not matter. A nil value
  // from Lua has to be sent as null and not as an empty text.
  for (const auto& report : gate.endpoint.Reports()) {
    if (report.json && (*report.json)["event"] == "use_backup_gate") {
      EXPECT_TRUE((*report.json)["value"].is_null());
    }
  }
}

}  // namespace
}  // namespace zt::update
