/*
 * Checks the thin layer that passes SDK calls on to methods of the Java activity. Each test
 * installs a fresh player, calls the SDK object and compares the activity's calls in the trace,
 * where the signature shows which overload was chosen. Texts are optional, and a missing one must
 * arrive as a Java null. The later tests replace the activity's methods with handlers of their
 * own, to see the real arguments or to make a call fail.
 */
#include "sdk/zentharo_sdk.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/java/java_exception.hpp"
#include "platform/java/java_stub_class.hpp"
#include "sdk/java_calls.hpp"

namespace zt::sdk {
namespace {

using testing::ActivityCalls;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class ZentharoSDKTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Java().Reset();
    android_ = platform::InstallAndroidPlayer();
    // Cleared last, so that entries left by installing the player don't count as calls of the
    // test.
    platform::Trace().Clear();
  }
  // The Java registry is shared by the whole process, so stubs and handlers must not stay for the
  // next test.
  void TearDown() override { platform::Java().Reset(); }

  ZentharoSDK& sdk() { return *ZentharoSDK::getInstance(); }

  platform::AndroidPlayer android_;
};

TEST_F(ZentharoSDKTest, InitSetsCountryAndEnvironmentBeforeInitialising) {
  sdk().init(std::string("game-7"), std::string("1"), std::string("Release"), std::string("US"), true);
  // ElementsAre checks order as well as content. The country is the fourth argument of init but
  // goes out first, and requestInit comes last, when country and environment are already set.
  EXPECT_THAT(ActivityCalls(),
              ElementsAre(R"(requestCountryCode(S)V "US")", R"(requestABServer(S)V "Release")",
                          R"(requestInit(SSZ)V "game-7", "1", true)"));
}

TEST_F(ZentharoSDKTest, NullTextsReachJavaAsNullStrings) {
  sdk().init(std::nullopt, std::string("1"), std::string("Beta"), std::nullopt, false);
  // A null is printed without quotes, so it can't be confused with a text that reads "null".
  EXPECT_THAT(ActivityCalls(), ElementsAre("requestCountryCode(S)V null", R"(requestABServer(S)V "Beta")",
                                           R"(requestInit(SSZ)V null, "1", false)"));
}

TEST_F(ZentharoSDKTest, OverloadsDifferOnlyInTheirTextCount) {
  sdk().trackEvent(std::string("e"), std::string("k"), std::string("v"));
  sdk().trackEventMoreAttribute(std::string("e"), std::string("{}"));
  // The empty value is passed on as an empty text; this layer neither fills it in nor turns it
  // into a null.
  sdk().firebaseEvent(std::string("e"), std::string("k"), std::string(""));
  sdk().firebaseEventMoreAttribute(std::string("e"), std::string("{}"));
  sdk().trackTTEvent(std::string("e"), std::string("p"));
  EXPECT_THAT(ActivityCalls(),
              ElementsAre(R"(trackEvent(SSS)V "e", "k", "v")", R"(trackEvent(SS)V "e", "{}")",
                          R"(requestFireBaseEvent(SSS)V "e", "k", "")",
                          R"(requestFireBaseEvent(SS)V "e", "{}")", R"(zentTrackTTEvent(SS)V "e", "p")"));
}

TEST_F(ZentharoSDKTest, SecretsReachJavaButNeverTheTrace) {
  // The printed form is the full expected trace entry, with *** for each masked argument. The
  // secrets are the plain values that have to reach Java and must not appear in the trace.
  struct Case {
    std::string method;
    std::string signature;
    std::function<void(ZentharoSDK&)> call;
    std::string printed;
    std::vector<std::string> secrets;
  };
  const std::string pw = "hunter2-pw";
  const std::vector<Case> cases = {
      {"bindEmail",
       "(SSSS)V",
       [&](ZentharoSDK& s) {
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
  };
  // An activity without the player's secret marks: the bridge itself must mask them.
  platform::Java().Reset();
  // The registry is empty after the reset, so the player class is stubbed again with just the
  // field that leads to the activity.
  platform::Java()
      .Stub(std::string(platform::kUnityPlayerClass))
      ->StaticField("currentActivity", android_.activity);
  auto activity = platform::Java().Stub(std::string(platform::kActivityClass));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    std::vector<platform::JavaValue> received;
    // The handler keeps the arguments as Java receives them. The trace can't serve for this, as it
    // holds the masked form.
    activity->Method(c.method, platform::ExpandSignature(c.signature), [&](const platform::JavaCall& call) {
      received = call.args;
      return platform::JavaValue();
    });
    // Registering the handler comes before this, so the trace holds just what the call below
    // causes.
    platform::Trace().Clear();
    c.call(sdk());
    EXPECT_THAT(ActivityCalls(), ElementsAre(c.printed));
    std::string printedValues;
    for (const auto& value : received) printedValues += platform::PrintValue(value) + " ";
    for (const auto& secret : c.secrets) {
      EXPECT_THAT(printedValues, HasSubstr(secret)) << "the Java side gets the secret itself";
      // Searches the whole dump and not only the activity's calls, so a secret printed by another
      // layer would be found too.
      EXPECT_THAT(platform::Trace().Dump(), Not(HasSubstr(secret)));
    }
  }
}

TEST_F(ZentharoSDKTest, AFailedJavaCallReachesTheCaller) {
  // Replaces the handler for the three-text overload alone; the exception it throws has to pass
  // through the SDK call without being swallowed.
  android_.activityClass->Method("trackEvent", platform::ExpandSignature("(SSS)V"),
                                 [](const platform::JavaCall&) -> platform::JavaValue {
                                   throw platform::JavaException("java.lang.IllegalStateException",
                                                                 std::string(platform::kActivityClass),
                                                                 "trackEvent", "tracker not ready");
                                 });
  EXPECT_THROW(sdk().trackEvent(std::string("e"), std::string("k"), std::string("v")),
               platform::JavaException);
  // Now the whole class is missing, a failure before any method runs, and the caller must see the
  // same exception type.
  platform::Java().Unregister(platform::kActivityClass);
  EXPECT_THROW(sdk().trackEventMoreAttribute(std::string("e"), std::string("v")), platform::JavaException);
}

}  // namespace
}  // namespace zt::sdk
