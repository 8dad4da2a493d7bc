/*
 * Drives the SDK facade against a stubbed Java side and checks which activity calls come out. A
 * test calls sdk(), the call passes through the bridge to the stub activity, and ActivityCalls()
 * reads the recorded trace back as text: method, short signature, then arguments. Java, trace,
 * console and SDK state are shared between tests, so the fixture resets them before each one.
 * Other tests cover masking of secrets, exceptions coming back from Java, device queries that stay
 * local, and the same facade used from Lua. The listener tests add an engine, because they create
 * game objects.
 */
#include "sdk/zentharo_sdk.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/core/log_console.hpp"
#include "platform/device/system_info.hpp"
#include "platform/engine/engine.hpp"
#include "platform/java/java_exception.hpp"
#include "platform/java/java_stub_class.hpp"
#include "sdk/java_calls.hpp"
#include "sdk/lua_bindings.hpp"
#include "sdk/recording_listener.hpp"
#include "sdk/sdk_testing.hpp"
#include "sdk/zentharo_sdk_imp.hpp"
#include "sdk/zentharo_unity_support_android.hpp"

namespace zt::sdk {
namespace {

using testing::ActivityCalls;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Base for the tests here: android_ keeps the installed player, its activity object and its
// activity class, so a test can replace a method or a field before it calls the facade.
class ZentharoSDKTest : public ::testing::Test {
 protected:
  // The order counts: Java is emptied before the player is installed into it, and trace and
  // console are cleared last, so nothing written during set-up can appear in a test's exact list
  // of calls.
  void SetUp() override {
    platform::Java().Reset();
    ResetSdkState();
    android_ = platform::InstallAndroidPlayer();
    platform::Trace().Clear();
    platform::Console().ClearEntries();
  }
  // Handlers put into the registry may capture a test's locals by reference, so the registry is
  // reset once the test is over and not just before the next one.
  void TearDown() override { platform::Java().Reset(); }

  // Asks for the instance on each use and keeps no pointer, because a test may call
  // ResetSdkState() halfway through.
  ZentharoSDK& sdk() { return *ZentharoSDK::getInstance(); }

  platform::AndroidPlayer android_;
};

// One facade call becomes three Java calls, and ElementsAre also fixes their order. The fourth
// argument, the country, goes out first, then the third, the environment; the first two and the
// flag are left for requestInit. In SSZ, S is a string and Z a boolean; the V after the bracket is
// the void result.
TEST_F(ZentharoSDKTest, InitSetsCountryAndEnvironmentBeforeInitialising) {
  sdk().init(std::string("game-7"), std::string("1"), std::string("Release"), std::string("US"), true);
  EXPECT_THAT(ActivityCalls(),
              ElementsAre(R"(requestCountryCode(S)V "US")", R"(requestABServer(S)V "Release")",
                          R"(requestInit(SSZ)V "game-7", "1", true)"));
}

// A missing text is still passed, and prints as null without quotes. That keeps it apart from an
// empty text, which prints as "", and requestCountryCode is called even when there is no country.
TEST_F(ZentharoSDKTest, NullTextsReachJavaAsNullStrings) {
  sdk().init(std::nullopt, std::string("1"), std::string("Beta"), std::nullopt, false);
  EXPECT_THAT(ActivityCalls(), ElementsAre("requestCountryCode(S)V null", R"(requestABServer(S)V "Beta")",
                                           R"(requestInit(SSZ)V null, "1", false)"));
}

// Different facade names share one Java name here, so the signature alone tells the calls apart:
// trackEvent goes out as SSS and trackEventMoreAttribute as SS. An empty third text still counts
// as an argument, so firebaseEvent with "" keeps the three-text form.
TEST_F(ZentharoSDKTest, OverloadsDifferOnlyInTheirTextCount) {
  sdk().trackEvent(std::string("e"), std::string("k"), std::string("v"));
  sdk().trackEventMoreAttribute(std::string("e"), std::string("{}"));
  sdk().firebaseEvent(std::string("e"), std::string("k"), std::string(""));
  sdk().firebaseEventMoreAttribute(std::string("e"), std::string("{}"));
  sdk().trackTTEvent(std::string("e"), std::string("p"));
  EXPECT_THAT(ActivityCalls(),
              ElementsAre(R"(trackEvent(SSS)V "e", "k", "v")", R"(trackEvent(SS)V "e", "{}")",
                          R"(requestFireBaseEvent(SSS)V "e", "k", "")",
                          R"(requestFireBaseEvent(SS)V "e", "{}")", R"(zentTrackTTEvent(SS)V "e", "p")"));
}

// Each case is checked from both ends: the trace must show *** in place of the secret, and the
// stub must have received the real value. Checking the trace alone would also pass for a bridge
// that sent the asterisks to Java.
TEST_F(ZentharoSDKTest, SecretsReachJavaButNeverTheTrace) {
  // The signature uses the short form that ExpandSignature turns into the one a stub is registered
  // under; printed is the whole expected trace line, and secrets lists the raw texts that line
  // must not contain.
  struct Case {
    std::string method;
    std::string signature;
    std::function<void(ZentharoSDK&)> call;
    std::string printed;
    std::vector<std::string> secrets;
  };
  // The lambdas marked [&] refer to this string, so it has to outlive cases; declaring it first
  // ensures that.
  const std::string pw = "hunter2-pw";
  const std::vector<Case> cases = {
      {"bindEmail",
       "(SSSS)V",
       [&](ZentharoSDK& s) {
         // Masking goes by argument: account and mail address stay readable, the password and the
         // code do not.
         s.BindEmail(std::string("acc"), std::string("a@b.c"), pw, std::string("1234"));
       },
       R"(bindEmail(SSSS)V "acc", "a@b.c", ***, ***)",
       {pw, "1234"}},
      {"requestEmailLogin",
       "(SS)V",
       [&](ZentharoSDK& s) { s.loginByEmail(std::string("a@b.c"), pw); },
       R"(requestEmailLogin(SS)V "a@b.c", ***)",
       {pw}},
      {"requestUpdatePwd",
       "(SS)V",
       [&](ZentharoSDK& s) { s.updatePwdbyEmail(std::string("auth-token-9"), pw); },
       R"(requestUpdatePwd(SS)V ***, ***)",
       {"auth-token-9", pw}},
      {"initDataSdk",
       "(SSSSS)V",
       [](ZentharoSDK& s) {
         // Only the third and fourth of the five texts are masked, so a mark placed one position
         // off would show up in the printed line.
         s.initDataSDK(std::string("https://d"), std::string("sid"), std::string("app-secret-9"),
                       std::string("aes-key-9"), std::string("dist"));
       },
       R"(initDataSdk(SSSSS)V "https://d", "sid", ***, ***, "dist")",
       {"app-secret-9", "aes-key-9"}},
      {"initConfig",
       "(ISS)V",
       [](ZentharoSDK& s) { s.InitChatSDK(2, std::string("pub"), std::string("sign-key-9")); },
       R"(initConfig(ISS)V 2, "pub", ***)",
       {"sign-key-9"}},
      {"unBindEmail",
       "(S)V",
       [](ZentharoSDK& s) { s.unBindEmail(std::string("auth-token-8")); },
       "unBindEmail(S)V ***",
       {"auth-token-8"}},
      {"verifyEmailCode",
       "(SS)V",
       [](ZentharoSDK& s) { s.verifyEmailCode(std::string("a@b.c"), std::string("5678")); },
       R"(verifyEmailCode(SS)V "a@b.c", ***)",
       {"5678"}},
      {"startAuthRealName",
       "(S)V",
       [](ZentharoSDK& s) {
         // The key sits inside the query of the address, so the argument is masked whole and not
         // even the host is printed.
         s.StartAuthRealName(std::string("https://v.example/v1/verify_phone?key=api-key-9"));
       },
       "startAuthRealName(S)V ***",
       {"api-key-9"}},
  };
  // An activity without the player's secret marks: the bridge itself must mask them.
  platform::Java().Reset();
  // The reset also dropped the player class, so it is registered again with the same activity
  // object; without currentActivity the bridge would have no activity to call.
  platform::Java()
      .Stub(std::string(platform::kUnityPlayerClass))
      ->StaticField("currentActivity", android_.activity);
  auto activity = platform::Java().Stub(std::string(platform::kActivityClass));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    std::vector<platform::JavaValue> received;
    // The handler keeps the arguments as Java sees them. It refers to received, which lives for
    // one pass of the loop; each case names a different method, so a handler from an earlier pass
    // is not called again.
    activity->Method(c.method, platform::ExpandSignature(c.signature), [&](const platform::JavaCall& call) {
      received = call.args;
      return platform::JavaValue();
    });
    // Leaves just this case's call in the trace, which both the exact match and the search through
    // the dump depend on.
    platform::Trace().Clear();
    c.call(sdk());
    EXPECT_THAT(ActivityCalls(), ElementsAre(c.printed));
    std::string printedValues;
    for (const auto& value : received) printedValues += platform::PrintValue(value) + " ";
    // With requestEmailLogin, for example, "hunter2-pw" must occur among the received values and
    // nowhere in the trace dump, whatever channel an entry belongs to.
    for (const auto& secret : c.secrets) {
      EXPECT_THAT(printedValues, HasSubstr(secret)) << "the Java side gets the secret itself";
      EXPECT_THAT(platform::Trace().Dump(), Not(HasSubstr(secret)));
    }
  }
}

// Two ways to fail give the same exception type: a method that throws, and an activity class that
// is no longer registered. Neither may be swallowed between Java and the facade's caller.
TEST_F(ZentharoSDKTest, AFailedJavaCallReachesTheCaller) {
  android_.activityClass->Method("trackEvent", platform::ExpandSignature("(SSS)V"),
                                 [](const platform::JavaCall&) -> platform::JavaValue {
                                   throw platform::JavaException("java.lang.IllegalStateException",
                                                                 std::string(platform::kActivityClass),
                                                                 "trackEvent", "tracker not ready");
                                 });
  EXPECT_THROW(sdk().trackEvent(std::string("e"), std::string("k"), std::string("v")),
               platform::JavaException);
  // Has to come after the first check, whose throwing method belongs to this class.
  platform::Java().Unregister(platform::kActivityClass);
  EXPECT_THROW(sdk().trackEventMoreAttribute(std::string("e"), std::string("v")), platform::JavaException);
}

// The list of device queries shows where the check stops, which the boolean result alone cannot.
// With 52 unsupported the codes 48 to 52 are asked, five queries, and 53 is not.
TEST_F(ZentharoSDKTest, AstcCheckAsksTheFormatsInOrderUntilOneIsMissing) {
  struct Case {
    std::vector<int> unsupported;
    bool all;
    std::vector<std::string> asked;
  };
  // Builds the expected trace lines from the codes, in the order given.
  const auto asked = [](std::initializer_list<int> codes) {
    std::vector<std::string> out;
    for (int code : codes)
      out.push_back("device:SystemInfo.SupportsTextureFormat(" + std::to_string(code) + ")");
    return out;
  };
  const Case cases[] = {
      {{}, true, asked({48, 49, 50, 51, 52, 53})},
      {{52}, false, asked({48, 49, 50, 51, 52})},  // 10x10 missing: 12x12 is never asked
      {{48}, false, asked({48})},
  };
  for (const auto& c : cases) {
    // Brings back the formats the previous case switched off; otherwise 52 would still be missing
    // when the case for 48 runs.
    platform::SystemInfo::Reset();
    for (int code : c.unsupported) platform::SystemInfo::State().textureFormats[code] = false;
    platform::Trace().Clear();
    EXPECT_EQ(sdk().ISSupportASTC(), c.all);
    EXPECT_EQ(platform::Trace().Texts("device"), c.asked);
    // ISSupportASTC answers from the device alone; it is checkDeviceSupportASTC, below, that
    // reports the result to Java.
    EXPECT_TRUE(ActivityCalls().empty());
  }
  platform::SystemInfo::Reset();
  sdk().checkDeviceSupportASTC();
  EXPECT_THAT(ActivityCalls(), ElementsAre("supportASTC(Z)V true"));
}

// The text answers are empty strings and not null, which the comparison with NullableText("")
// tells apart. The final check looks at the whole java channel, so a call to a class other than
// the activity would fail it too.
TEST_F(ZentharoSDKTest, AndroidNoOpsAnswerTheirConstantWithoutJava) {
  EXPECT_FALSE(sdk().openURL(std::string("https://x")));
  EXPECT_FALSE(sdk().isInstallApp(std::string("fb://")));
  EXPECT_EQ(sdk().SDKGetCountry(), util::NullableText(""));
  EXPECT_EQ(sdk().GetSafeInsets(), util::NullableText(""));
  sdk().set_ios_af_params(std::string("k"), std::string("id"));
  sdk().initStoreKitConversion(std::string("{}"));
  sdk().changeStoreKitConversion(std::string("t"), std::string("v"));
  sdk().saveEmailToFirebase(std::string("a@b.c"));
  sdk().saveScoreToGameCenter(std::string("board"), 10);
  sdk().saveAchievmentToGameCenter(std::string("ach"), 0.5);
  sdk().requestIDFA();
  sdk().GetStorefrontInfo();
  EXPECT_TRUE(platform::Trace().Texts("java").empty()) << platform::Trace().Dump();
}

// These operations are called on the implementation and bridge singletons and not through the
// facade.
TEST_F(ZentharoSDKTest, BridgeOnlyOperations) {
  ZentharoSDKImp::getInstance().exit();
  EXPECT_THAT(ActivityCalls(), ElementsAre("requestExit()V"));

  // The stub builds its answer from the key, so the result proves that the key went in and the
  // answer came back.
  android_.activityClass->Method("getConfigValue", platform::ExpandSignature("(S)S"),
                                 [](const platform::JavaCall& call) -> platform::JavaValue {
                                   return util::NullableText("value-of-" + call.Text(0));
                                 });
  auto& bridge = ZentharoUnitySupportAndroid::getInstance();
  // Removes the requestExit entry, so that the empty list below speaks for the two lookups without
  // a key.
  platform::Trace().Clear();
  // A null key and an empty key both give null and stop before Java; "k" goes through and gives
  // "value-of-k".
  EXPECT_EQ(bridge.getConfigValue(std::nullopt), std::nullopt);
  EXPECT_EQ(bridge.getConfigValue(std::string()), std::nullopt);
  EXPECT_TRUE(ActivityCalls().empty());
  EXPECT_EQ(bridge.getConfigValue(std::string("k")), util::NullableText("value-of-k"));
  EXPECT_THAT(ActivityCalls(), ElementsAre(R"(getConfigValue(S)S "k")"));
}

// engine_ is a member and so exists before SetUp runs; the game objects made in these tests are
// created while it is alive.
class ListenerTest : public ZentharoSDKTest {
 protected:
  platform::Engine engine_;
};

// A null listener is logged as an error and goes no further. For a real one Java receives the name
// of its game object, "L", the name messages are then addressed to.
TEST_F(ListenerTest, SetListenerNamesTheListenersObject) {
  sdk().setListener(nullptr);
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Error),
              ElementsAre("set ZentharoSDKListener error, listener is null"));
  EXPECT_TRUE(ActivityCalls().empty());

  std::vector<std::string> received;
  auto listener = platform::GameObject::Create("L")->AddComponent<testing::RecordingListener>(received);
  sdk().setListener(listener.Get());
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log), ElementsAre("gameObject is L"));
  EXPECT_THAT(ActivityCalls(), ElementsAre(R"(setUnityGameObjectName(S)V "L")"));
}

// The same missing activity shows in two ways: setListener logs an error and returns, while login
// throws.
TEST_F(ListenerTest, WithoutAnActivityCallsFailOrAreLogged) {
  android_.player->StaticField("currentActivity", platform::JavaObject());
  // Runs after the field is replaced, so that the SDK starts again from the null activity.
  ResetSdkState();
  std::vector<std::string> received;
  auto listener = platform::GameObject::Create("L")->AddComponent<testing::RecordingListener>(received);

  sdk().setListener(listener.Get());
  // The object's name is logged although the call then fails, so this line in the log does not
  // mean that Java was told the name.
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log), ElementsAre("gameObject is L"));
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Error),
              ElementsAre("setListener error, current activity is null"));
  EXPECT_TRUE(ActivityCalls().empty());

  // A try block instead of EXPECT_THROW, because the Java type and the member are checked as well.
  // ADD_FAILURE covers the case where login returns normally.
  try {
    sdk().login(std::string("g"));
    ADD_FAILURE() << "login on a null activity must fail";
  } catch (const platform::JavaException& e) {
    EXPECT_EQ(e.JavaType(), "java.lang.NullPointerException");
    EXPECT_EQ(e.Member(), "requestLogin");
  }
}

// Runs the facade from Lua and then checks on the C++ side what the script caused.
TEST_F(ListenerTest, ScriptsReachTheFacadeAndItsErrors) {
  lua::StateOwner state;
  lua::RegisterEngineBindings(state);
  RegisterSdkBindings(state);
  android_.activityClass->Method(
      "requestBind", platform::ExpandSignature("(S)V"), [](const platform::JavaCall&) -> platform::JavaValue {
        throw platform::JavaException("java.lang.IllegalStateException",
                                      std::string(platform::kActivityClass), "requestBind", "not logged in");
      });
  // pcall takes the function and its self separately, hence sdk.bind followed by sdk. The Java
  // exception must arrive as a Lua error that still names its type. The last assert pins that
  // scripts can see the listener type but have no New on it.
  lua::Run(state, R"(
    local sdk = zentharosdk.ZentharoSDK.getInstance()
    sdk:login("google")
    sdk:selectCustomPic(false, 200, 300)
    sdk:setListener(nil)
    local ok, err = pcall(sdk.bind, sdk, "fb")
    assert(not ok and tostring(err):find("IllegalStateException"), tostring(err))
    assert(sdk:openURL("x") == false and sdk:GetSafeInsets() == "")
    assert(zentharosdk.ZentharoSDKListener ~= nil and zentharosdk.ZentharoSDKListener.New == nil)
  )",
           "facade");
  // The boolean false arrives as the text "2". requestBind is listed although it threw, and
  // openURL, GetSafeInsets and setListener(nil) add nothing.
  EXPECT_THAT(ActivityCalls(),
              ElementsAre(R"(requestLogin(S)V "google")", R"(selectCustomImage(SII)V "2", 200, 300)",
                          R"(requestBind(S)V "fb")"));
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Error),
              ElementsAre("set ZentharoSDKListener error, listener is null"));
}

}  // namespace
}  // namespace zt::sdk
