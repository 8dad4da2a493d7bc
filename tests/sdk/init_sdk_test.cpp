/*
 * Checks how the SDK starts up and how its analytics leave the game, by two routes. Tracker and
 * Firebase events are calls on the Java activity and are read back from the trace, while game
 * events travel as HTTP posts to a gate on the loopback address, which keeps the reports it
 * receives. Posts move only while frames run, so those tests step the engine before they look. The
 * expected JSON is an ordered type, because the order of members is part of what is compared.
 */
#include "sdk/init_sdk.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/device/system_info.hpp"
#include "sdk/analytics_records.hpp"
#include "sdk/gate_fixture.hpp"
#include "sdk/java_calls.hpp"
#include "sdk/lua_bindings.hpp"

namespace zt::sdk {
namespace {

using testing::ActivityCalls;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

class InitSdkTest : public testing::GateTest {
 protected:
  // Runs after the base fixture has reset the process state, so these hooks stay in force. "gid-9"
  // and "FR" come back as arguments in the Init calls, and the trace is cleared of the fixture's
  // own set-up.
  InitSdkTest() {
    Hooks().gameIdAndroid = [] { return util::NullableText("gid-9"); };
    Hooks().country = [] { return std::string("FR"); };
    platform::Trace().Clear();
  }

  // The JSON argument at the end of a printed call such as `trackEvent(SS)V "x", "{...}"`.
  static Json LastJsonArgument(const std::string& call) {
    // The trace prints the argument as a quoted text with its inner quotes escaped, so it is
    // parsed twice. For "{\"a\":1}" the first pass gives the text {"a":1} and the second the
    // object. The search takes the first quote followed by a brace and runs to the last quote of
    // the call.
    std::size_t open = call.find("\"{");
    EXPECT_NE(open, std::string::npos) << call;
    std::string escaped = call.substr(open, call.rfind('"') - open + 1);
    return Json::parse(Json::parse(escaped).get<std::string>());
  }
};

TEST_F(InitSdkTest, InitChoosesTheEnvironmentByTheTrimmedPackagedStage) {
  struct Case {
    std::optional<std::string> stageFile;
    std::vector<std::string> calls;
  };
  // The last argument of requestInit is true for plain "Release" and "Production" and false for
  // the other stages that start the SDK. The server name follows the kind of stage:
  // "BlueStackProduction" gives "formal" just as "Production" does. A stage outside the table
  // makes no Java call at all. The third row has a blank and a line break around its name, which
  // are trimmed before the lookup.
  const Case cases[] = {
      {"Release",
       {R"(requestCountryCode(S)V "FR")", R"(requestABServer(S)V "Release")",
        R"(requestInit(SSZ)V "gid-9", "1", true)"}},
      {"ReleaseGoogle",
       {R"(requestCountryCode(S)V "FR")", R"(requestABServer(S)V "Release")",
        R"(requestInit(SSZ)V "gid-9", "1", false)"}},
      {" Production\n",
       {R"(requestCountryCode(S)V "FR")", R"(requestABServer(S)V "formal")",
        R"(requestInit(SSZ)V "gid-9", "1", true)"}},
      {"BlueStackProduction",
       {R"(requestCountryCode(S)V "FR")", R"(requestABServer(S)V "formal")",
        R"(requestInit(SSZ)V "gid-9", "1", false)"}},
      {"PreRelease",
       {R"(requestCountryCode(S)V "FR")", R"(requestABServer(S)V "advance")",
        R"(requestInit(SSZ)V "gid-9", "1", false)"}},
      {"Develop",
       {R"(requestCountryCode(S)V "FR")", R"(requestABServer(S)V "Beta")",
        R"(requestInit(SSZ)V "gid-9", "1", false)"}},
      {"ChinaQA", {}},
      {"production", {}},  // the table is case-sensitive
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stageFile.value_or("<none>"));
    WritePackage("stage", *c.stageFile);
    // Init reads the stage file anew each time, so one test can walk through the table, provided
    // that the calls of the previous row are cleared.
    platform::Trace().Clear();
    InitSdk::Init();
    EXPECT_EQ(ActivityCalls(), c.calls);
  }
  // An unknown stage is still stored, although Init made no call for it.
  EXPECT_EQ(InitSdk::Stage, "production");

  // Without a "stage" file the stage keeps its value.
  std::filesystem::remove(Package() / "stage");
  // Set by hand because the loop left "production" behind, which would give no calls to look for.
  InitSdk::Stage = "PreRelease";
  platform::Trace().Clear();
  InitSdk::Init();
  EXPECT_EQ(InitSdk::Stage, "PreRelease");
  EXPECT_THAT(ActivityCalls(), ::testing::Contains(R"(requestABServer(S)V "advance")"));
}

TEST_F(InitSdkTest, CountryComesFromTheActivitysLocale) {
  // "BR" is the locale of the fixture's Android player. The country hook answers "FR", so the
  // result shows that GetCountry does not use it.
  EXPECT_EQ(InitSdk::GetCountry(), "BR");
  EXPECT_THAT(platform::Trace().Texts("java"), ::testing::Contains(HasSubstr("java.util.Locale.getCountry")));
  // A configuration without a usable locale gives an empty country, not an error.
  platform::Java().Stub(std::string(platform::kConfigurationClass))->Field("locale", platform::JavaObject());
  EXPECT_EQ(InitSdk::GetCountry(), "");
}

// An empty or null key selects the overload with two texts, whose second is a JSON object holding
// the device id. A real key selects the one with three texts, which passes key and value through.
TEST_F(InitSdkTest, AFEventPicksTheTrackerOverloadByItsKey) {
  InitSdk::AFEvent(std::string("x"), std::string(""), std::string(""));
  InitSdk::AFEvent(std::string("x"), std::string("k"), std::string("v"));
  InitSdk::AFEvent(std::string("y"), std::nullopt, std::nullopt);
  auto calls = ActivityCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_THAT(calls[0], ::testing::StartsWith(R"(trackEvent(SS)V "x", )"));
  EXPECT_EQ(LastJsonArgument(calls[0]), Json({{"device_id", "dev-42"}}));
  EXPECT_EQ(calls[1], R"(trackEvent(SSS)V "x", "k", "v")");
  EXPECT_THAT(calls[2], ::testing::StartsWith(R"(trackEvent(SS)V "y", )"));
  auto lines = platform::Console().Messages(platform::LogType::Log);
  EXPECT_THAT(lines, ::testing::Contains(::testing::StartsWith("AFEvent: x key:  value: {")));
  EXPECT_THAT(lines, ::testing::Contains("AFEvent: x key: k value: v"));
}

TEST_F(InitSdkTest, FirebaseGetsTheValuesAsGiven) {
  // One operation, two calls: the tracker gets the device id object in place of the empty value,
  // while Firebase gets the empty value itself. That makes four calls out of three operations.
  InitSdk::AFEventAndFirebaseEvent(std::string("x"), std::string("k"), std::string(""));
  InitSdk::FirebaseEventMoreAttribute(std::string("x"), std::string(R"({"a":1})"));
  InitSdk::TrackTTEvent(std::string("t"), std::string("p"));
  auto calls = ActivityCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_THAT(calls[0], ::testing::StartsWith(R"(trackEvent(SSS)V "x", "k", )"));
  EXPECT_EQ(LastJsonArgument(calls[0]), Json({{"device_id", "dev-42"}}));
  EXPECT_EQ(calls[1], R"(requestFireBaseEvent(SSS)V "x", "k", "")");
  // The backslashes come from the trace's printing; the console line below shows the text as it
  // was given.
  EXPECT_EQ(calls[2], R"(requestFireBaseEvent(SS)V "x", "{\"a\":1}")");
  EXPECT_EQ(calls[3], R"(zentTrackTTEvent(SS)V "t", "p")");
  auto lines = platform::Console().Messages(platform::LogType::Log);
  EXPECT_THAT(lines, ::testing::Contains("FirebaseEvent: x key: k value: "));
  EXPECT_THAT(lines, ::testing::Contains(R"(firebaseEventMoreAttribute: x value: {"a":1})"));
  EXPECT_THAT(lines, ::testing::Contains("trackTTEvent: t eventstr: p"));
}

TEST_F(InitSdkTest, LoginStepIsOneRecordWithTheShortAccountId) {
  struct Case {
    util::NullableText account;
    Json sent;
  };
  // An id with at least three parts between colons is cut to its third: "1:2:3:4" gives "3", and
  // "a:b:" gives an empty text because its third part is empty. With fewer parts the whole id is
  // sent. A null account becomes a JSON null, distinct from an empty text.
  const Case cases[] = {{std::string("1:2:3:4"), "3"}, {std::string("1:2"), "1:2"},
                        {std::string("abc"), "abc"},   {std::string("a:b:"), ""},
                        {std::string(""), ""},         {std::nullopt, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account.value_or("<null>"));
    platform::Trace().Clear();
    InitSdk::AFLoginEvent(std::string("login_sdk_begin"), std::string("r1"), c.account, std::string("s1"),
                          std::string("http://u"), std::string("404"));
    auto calls = ActivityCalls();
    // Unlike Login, this sends the step to the tracker alone, in a single call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0], ::testing::StartsWith(R"(trackEvent(SS)V "login_process", )"));
    Json expected = {{"device_id", "dev-42"},    {"step", "login_sdk_begin"}, {"role_id", "r1"},
                     {"account_id", c.sent},     {"user_server_id", "s1"},    {"device_os", "ANDROID"},
                     {"failed_url", "http://u"}, {"failed_code", "404"}};
    Json record = LastJsonArgument(calls[0]);
    EXPECT_EQ(record, expected);
    EXPECT_EQ(record.dump(), expected.dump()) << "members in their fixed order";
  }
}

// A failed download's address comes from the server's file list and its error from the network:
// bytes that are not UTF-8 must still give a record (with U+FFFD in their place), not an error.
TEST(AnalyticsRecordsTest, TextsThatAreNotUtf8StillMakeARecord) {
  // Neither 0xFF nor 0xFE can occur in UTF-8, so each is replaced on its own: two bad bytes give
  // two U+FFFD, and the "a" and "/b" around them survive.
  const std::string bad = "a\xff\xfe/b";
  const std::string replaced = "a\xEF\xBF\xBD\xEF\xBF\xBD/b";
  LoginProcessStep step;
  step.failed_url = bad;
  GameEvent event;
  event.value = bad;
  // The three texts and the member names run in parallel, so entry i of one belongs to entry i of
  // the other.
  const std::string texts[] = {ToJsonText(step), ToJsonText(event), DeviceIdAttributes(bad)};
  const char* members[] = {"failed_url", "value", "device_id"};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(members[i]);
    EXPECT_EQ(Json::parse(texts[i])[members[i]], replaced);
  }
}

TEST(DeviceOsTest, EveryOtherPlatformReportsWindows) {
  using platform::RuntimePlatform;
  EXPECT_EQ(DeviceOs(RuntimePlatform::Android), "ANDROID");
  EXPECT_EQ(DeviceOs(RuntimePlatform::IPhonePlayer), "IOS");
  EXPECT_EQ(DeviceOs(RuntimePlatform::OSXPlayer), "MACOS");
  // The macOS editor is not counted with the macOS player: just three platforms have a name of
  // their own and the rest share the default.
  EXPECT_EQ(DeviceOs(RuntimePlatform::OSXEditor), "WINDOWS");
  EXPECT_EQ(DeviceOs(RuntimePlatform::LinuxPlayer), "WINDOWS");
  EXPECT_EQ(DeviceOs(RuntimePlatform::WindowsPlayer), "WINDOWS");
}

TEST_F(InitSdkTest, GameEventReachesTheGateAsOneRecord) {
  // Sent as app_version and pkg_version; the two differ here so that a swap would show.
  InitSdk::LocalVersion = "1.3.7";
  InitSdk::PkgVersion = "1.3.0";
  // The arguments are event, key, value, player and server. The absent server must still appear in
  // the record, as null.
  InitSdk::TrackGameEvent(std::string("e"), std::string("k"), std::string("v"), std::string("p"),
                          std::nullopt);
  ASSERT_TRUE(FramesUntilReports(1));
  // The gate can hold the report before the client has taken in the answer, so this second wait
  // lets the request finish before the console is read.
  FramesUntilIdle();
  auto reports = gate.endpoint.Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].contentType, "application/json;charset=utf-8");
  ASSERT_TRUE(reports[0].json);
  Json expected = {{"device_id", "dev-42"},
                   {"app_version", "1.3.7"},
                   {"pkg_version", "1.3.0"},
                   {"player_id", "p"},
                   {"server_id", nullptr},
                   {"event", "e"},
                   {"key", "k"},
                   {"value", "v"}};
  // Comparing the printed JSON checks the order of the members as well as their values.
  EXPECT_EQ(reports[0].json->dump(), expected.dump());
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log), ::testing::Contains("Report Event: k"));
}

TEST_F(InitSdkTest, AFailedReportIsLoggedTheSameAndALostOneNeedsNoManager) {
  // The gate answers 404 below an unknown path.
  Hooks().gateUrl = [this] { return util::NullableText(gate.Url() + "/nowhere"); };
  InitSdk::TrackGameEvent(std::string("e"), std::string("k2"), std::string("v"), std::string(""),
                          std::string(""));
  // No report will reach the endpoint, so the wait is for the client to fall idle; waiting for a
  // report would use up its full ten seconds.
  FramesUntilIdle();
  // The same line as for a delivered report, so it tells that a report was made and not that it
  // arrived. The error line below marks the failure.
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log), ::testing::Contains("Report Event: k2"));
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log),
              ::testing::Contains(HasSubstr("POST ERROR code: 404")));
  EXPECT_TRUE(gate.endpoint.Reports().empty());

  // Reports are sent through the network manager. Once it is gone, the call warns with the event's
  // key and starts no request, so nothing is in flight and no frames are needed.
  platform::DestroyImmediate(manager());
  InitSdk::TrackGameEvent(std::string("e"), std::string("k3"), std::string("v"), std::string(""),
                          std::string(""));
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Warning),
              ::testing::Contains("Report Event skipped, no network manager: k3"));
  EXPECT_EQ(platform::WebClient::Instance().InFlight(), 0u);
}

TEST_F(InitSdkTest, AReportWithoutAGateAddressIsDroppedWithAWarning) {
  // As before the package's configuration reads: the address cannot be had at all.
  Hooks().gateUrl = []() -> util::NullableText {
    throw std::runtime_error("the package has no config.json");
  };
  // The hook's exception must not reach the game code that reports an event. It ends up in the
  // warning, after the event's key.
  EXPECT_NO_THROW(InitSdk::TrackGameEvent(std::string("custom_loss"), std::string("launchgame"),
                                          std::string("1"), std::string(""), std::string("")));
  FramesUntilIdle();
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Warning),
              ::testing::Contains("Report Event dropped: launchgame: the package has no config.json"));
  EXPECT_TRUE(gate.endpoint.Reports().empty());
}

TEST_F(InitSdkTest, ScriptsReachTheMembersWithNilAsNull) {
  lua::StateOwner state;
  lua::RegisterEngineBindings(state);
  RegisterSdkBindings(state);
  // No component is woken in this fixture, so the script finds zentharoSDKInstance nil and sets it
  // itself. AFEvent with a nil value still takes the overload with three texts, because its key is
  // set. Calling trackEvent on the facade directly passes nil on as a Java null.
  lua::Run(state, R"(
    local S = Zentharo.InitSdk
    assert(S.Stage == "Develop" and S.zentharoSDKInstance == nil)
    S.Stage = "Release"
    S.LocalVersion = "2.0.0"
    S.AFEvent("x", "k", nil)
    S.zentharoSDKInstance = zentharosdk.ZentharoSDK.getInstance()
    S.zentharoSDKInstance:trackEvent("m", nil, "v")
    assert(zentharosdk.ZentharoSDK.FORMAL == "formal")
  )",
           "test");
  // The script's assignments reach the C++ statics themselves, not a copy held by Lua.
  EXPECT_EQ(InitSdk::Stage, "Release");
  EXPECT_EQ(InitSdk::LocalVersion, "2.0.0");
  EXPECT_EQ(InitSdk::zentharoSDKInstance, ZentharoSDK::getInstance());
  auto calls = ActivityCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_THAT(calls[0], ::testing::StartsWith(R"(trackEvent(SSS)V "x", "k", )"));
  EXPECT_EQ(calls[1], R"(trackEvent(SSS)V "m", null, "v")");
}

}  // namespace
}  // namespace zt::sdk
