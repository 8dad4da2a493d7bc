/*
 * Calls Java-style classes from C++ and checks the replies, the errors and the text that each call
 * leaves in the trace. Installing a player or a notification plugin registers classes; a call then
 * builds a signature from its C++ argument and return types, and a call that matches no registered
 * method throws JavaException. The class registry and the trace are shared by the whole process,
 * so tests reset and clear them before installing anything and reset the registry when they
 * finish. The login test also runs an engine, because its reply arrives through a frame and not
 * from the call.
 */
#include "platform/java/android_player.hpp"

#include <gtest/gtest.h>

#include "platform/core/call_trace.hpp"
#include "platform/engine/engine.hpp"

namespace zt::platform {
namespace {

class AndroidPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset has to come before the install, or it would take away the classes just registered.
    Java().Reset();
    Trace().Clear();
    android = InstallAndroidPlayer({.sdkInt = 30, .country = "BR"});
  }
  void TearDown() override { Java().Reset(); }

  AndroidPlayer android;
};

TEST_F(AndroidPlayerTest, ActivityComesFromThePlayerClass) {
  JavaObject activity = CurrentActivity();

  EXPECT_EQ(activity, android.activity);
  EXPECT_EQ(activity.ClassName(), kActivityClass);
  // Compares the whole list, so it also shows that installing the player writes no Java entries of
  // its own.
  EXPECT_EQ(Trace().Texts("java"), (std::vector<std::string>{"java:static com.unity3d.player.UnityPlayer."
                                                             "currentActivity:Ljava/lang/Object;"}));
  EXPECT_EQ(JavaClass(std::string(kBuildVersionClass)).GetStatic<std::int32_t>("SDK_INT"), 30);
}

TEST_F(AndroidPlayerTest, CountryThroughResourcesConfigurationAndLocale) {
  // Each template argument names the Java type expected back, and each object returned is the one
  // the next step is made on. The last step uses Get because locale is read as a field, not called
  // as a method.
  JavaObject locale = CurrentActivity()
                          .Call<JavaObject>("getResources")
                          .Call<JavaObject>("getConfiguration")
                          .Get<JavaObject>("locale");
  EXPECT_EQ(locale.Call<std::string>("getCountry"), "BR");
}

TEST_F(AndroidPlayerTest, SdkMethodsExistWithTheirExactTypesOnly) {
  JavaObject activity = CurrentActivity();
  Trace().Clear();

  // The C++ types alone choose the signature: a literal becomes a Java string, true a boolean, 200
  // an int and 1.99 a double.
  activity.Call("requestInit", "g", "1", true);
  activity.Call("selectCustomImage", "2", 200, 300);
  activity.Call("flxPay", "g", "s", "r", "o", "p", "USD", 1.99);
  activity.Call("share", 7, "s", "r");
  activity.Call("share", "fb", 2, "p", "t");
  // No reply has been set for these two, and they answer with false and an empty text.
  EXPECT_FALSE(activity.Call<bool>("isReady", "unit"));
  EXPECT_EQ(activity.Call<std::string>("getDeviceID"), "");

  // Counted before the failing calls below, so it covers just the seven calls that matched.
  EXPECT_EQ(Trace().Size(), 7u);
  EXPECT_THROW(activity.Call("requestInit", "g", "1", "true"), JavaException);  // PGS flag is a boolean
  EXPECT_THROW(activity.Call("selectCustomImage", false, 200, 300), JavaException);
  // 1.99f is a float where the method takes a double; no widening is done as a Java compiler
  // would.
  EXPECT_THROW(activity.Call("flxPay", "g", "s", "r", "o", "p", "USD", 1.99f), JavaException);
  // The return type is part of the match too: isReady exists, but it answers a boolean.
  EXPECT_THROW(activity.Call<std::string>("isReady", "unit"), JavaException);
  EXPECT_THROW(activity.Call("requestLogn", "google"), JavaException);
}

TEST_F(AndroidPlayerTest, SdkSecretsAreMasked) {
  JavaObject activity = CurrentActivity();
  Trace().Clear();

  activity.Call("bindEmail", "acc", "a@b.c", "pw-1", "code-1");
  activity.Call("requestEmailLogin", "a@b.c", "pw-2");
  activity.Call("requestUpdatePwd", "token-1", "pw-3");
  activity.Call("unBindEmail", "token-2");
  activity.Call("verifyEmailCode", "a@b.c", "code-2");
  activity.Call("initDataSdk", "https://data.example", "sid", "app-secret", "aes-key", "did");
  activity.Call("initConfig", 1, "pub", "sign-key");
  activity.Call("startAuthRealName", "https://verify.example/v1/verify_phone?api_key=key-1");

  std::string dump = Trace().Dump();
  // Searches the whole dump, so a secret must not turn up in any entry, not even as part of a
  // longer argument like the address holding key-1.
  for (const char* secret : {"pw-1", "pw-2", "pw-3", "code-1", "code-2", "token-1", "token-2", "app-secret",
                             "aes-key", "sign-key", "key-1"})
    EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
  // Masking goes by argument: the address and both ids stay readable, and only the two secret
  // places turn into ***.
  EXPECT_NE(dump.find("(\"https://data.example\", \"sid\", ***, ***, \"did\")"), std::string::npos) << dump;
  EXPECT_NE(dump.find("(1, \"pub\", ***)"), std::string::npos) << dump;
}

TEST_F(AndroidPlayerTest, RepliesCanBeReplacedPerMethod) {
  // In the short signature, S is a string and Z a boolean, so this sets the reply for one text in
  // and one boolean out. It replaces the reply the player came with.
  android.activityClass->Method("requestIsBind", ExpandSignature("(S)Z"),
                                [](const JavaCall& call) { return JavaValue(call.Text(0) == "google"); });
  JavaObject activity = CurrentActivity();

  EXPECT_TRUE(activity.Call<bool>("requestIsBind", "google"));
  EXPECT_FALSE(activity.Call<bool>("requestIsBind", "vk"));
}

TEST(HeadlessLoginTest, TheActivityAnswersALoginAtTheNextFrameOnlyWhenAsked) {
  struct Case {
    bool answerLogin;
    bool named;
    std::vector<std::string> received;
  };
  const Case cases[] = {
      {true, true, {std::string(kHeadlessLoginResult)}},
      {true, false, {}},  // no object to answer to
      {false, true, {}},
  };
  // Every case gets its own engine and an empty registry, so an object name set in one case cannot
  // receive the login of the next.
  for (const auto& c : cases) {
    Engine engine;
    Java().Reset();
    std::vector<std::string> received;
    class Receiver : public Component {
     public:
      explicit Receiver(std::vector<std::string>& log) {
        // The reply finds its receiver in two steps: the object by the name passed to
        // setUnityGameObjectName, then the operation by this name. Changing either text breaks
        // delivery.
        RegisterOperation("onZentLoginSuccess", [&log](const std::string& text) { log.push_back(text); });
      }
    };
    GameObject::Create("Handler")->AddComponent<Receiver>(received);
    AndroidPlayer android = InstallAndroidPlayer({.answerLogin = c.answerLogin});
    if (c.named) android.activity.Call("setUnityGameObjectName", "Handler");
    android.activity.Call("requestLogin", "google");
    // The request itself must not deliver; the answer waits for the next frame, as it would when
    // coming from another thread.
    EXPECT_TRUE(received.empty());
    engine.RunFrame();
    EXPECT_EQ(received, c.received) << c.answerLogin << c.named;
  }
  Java().Reset();
}

TEST(NotificationPluginTest, ActionObjectTravelsAsTheLastArgument) {
  Java().Reset();
  Trace().Clear();
  InstallNotificationPlugin("com.example.notify.Manager", "com.example.notify.Action");

  JavaObject action = JavaObject::New("com.example.notify.Action");
  // This constant is a null that still counts as a string, so the signature can be formed; the
  // trace shows it as null without quotes.
  action.Call("setIcon", kJavaNullString);
  action.Call("setForeground", true);
  JavaClass("com.example.notify.Manager")
      .CallStatic("SetNotification", 5, std::int64_t{3000}, "t", "m", "s", 1, "snd", 0, 0, "big", "min",
                  0xFF8000, "com.example.game", "default", action);
  JavaClass("com.example.notify.Manager")
      .CallStatic("CreateChannel", "id", "n", "d", 3, "snd", 1, 0, 0, std::vector<std::int64_t>{100, 200},
                  "com.example.game");

  auto texts = Trace().Texts("java");
  // Five entries: creating the action object, its two setters, then the two static calls. That
  // puts setIcon at index 1 and SetNotification at index 3.
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[1], "java:com.example.notify.Action.setIcon(Ljava/lang/String;)V(null)");
  // The 64-bit 3000 appears as J in the signature and with an L in the values, the colour 0xFF8000
  // is printed in decimal as 16744448, and the action object is shown by its class name.
  EXPECT_EQ(
      texts[3],
      "java:static com.example.notify.Manager.SetNotification(IJLjava/lang/String;Ljava/lang/String;"
      "Ljava/lang/String;ILjava/lang/String;IILjava/lang/String;Ljava/lang/String;ILjava/lang/String;"
      "Ljava/lang/String;Lcom/example/notify/Action;)V(5, 3000L, \"t\", \"m\", \"s\", 1, \"snd\", 0, 0, "
      "\"big\", \"min\", 16744448, \"com.example.game\", \"default\", <com.example.notify.Action>)");
  EXPECT_THROW(
      JavaClass("com.example.notify.Manager").CallStatic("CancelPendingNotification", std::int64_t{5}),
      JavaException);
  Java().Reset();
}

TEST(SignatureShortForm, Expands) {
  EXPECT_EQ(ExpandSignature("(SZ)V"), "(Ljava/lang/String;Z)V");
  EXPECT_EQ(ExpandSignature("()O"), "()Ljava/lang/Object;");
  // A name between L and its semicolon is copied as it is, so the S in Some is not expanded, while
  // the S after the semicolon is.
  EXPECT_EQ(ExpandSignature("(Lcom/Some/Obj;S[J)I"), "(Lcom/Some/Obj;Ljava/lang/String;[J)I");
}

}  // namespace
}  // namespace zt::platform
