#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/game_object.hpp"
#include "sdk/hooks.hpp"
#include "sdk/init_sdk.hpp"
#include "sdk/java_calls.hpp"
#include "sdk/lua_bindings.hpp"
#include "sdk/sdk_event_handler.hpp"
#include "sdk/sdk_testing.hpp"
#include "support/engine_fixture.hpp"
#include "util/errors.hpp"
#include "util/hooks.hpp"

namespace zt::sdk {
namespace {

using testing::ActivityCalls;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class InitSdkComponentTest : public testing::EngineTest {
 protected:
  // State is reset here as well as in the destructor, because the SDK's statics, the Java side and
  // the hooks outlive a single test. The records are cleared last, so that the set-up leaves no
  // lines in them.
  InitSdkComponentTest() {
    ResetSdkState();
    platform::Java().Reset();
    android_ = platform::InstallAndroidPlayer({.sdkInt = 31});
    util::DeviceUtilHooks().callLuaEvent = [this](const std::string& name, const std::string& text) {
      luaEvents_.push_back(name + ":" + text);
    };
    platform::Console().ClearEntries();
    platform::Trace().Clear();
  }
  // The handler is a process-wide instance and exists only if a test woke a component, hence the
  // check. The default hooks must be restored before luaEvents_ goes, since the installed hook
  // holds this fixture's address.
  ~InitSdkComponentTest() override {
    if (auto handler = ZentharoSDKEventHandler::Instance()) handler->Dispose();
    ResetSdkState();
    util::RestoreDefaultDeviceHooks();
    platform::Java().Reset();
  }

  // The component on its own object, woken and started; the Java and log records after that.
  platform::Handle<InitSdk> Woken() {
    // The records are not cleared here: a test of the start-up reads them directly, and others
    // call Clear() after this.
    auto sdk = platform::GameObject::Create("SDK")->AddComponent<InitSdk>();
    Step();
    return sdk;
  }
  void Clear() {
    platform::Console().ClearEntries();
    platform::Trace().Clear();
  }
  std::vector<std::string> Lines() { return platform::Console().Messages(platform::LogType::Log); }
  std::vector<std::string> Errors() { return platform::Console().Messages(platform::LogType::Error); }

  platform::AndroidPlayer android_;
  std::vector<std::string> luaEvents_;
};

TEST_F(InitSdkComponentTest, WakeAndStartRegisterTheHandlerAndDebugOutsideProduction) {
  Woken();
  // The default stage is not a production one, so requestDebug comes before the handler's name is
  // registered.
  EXPECT_THAT(ActivityCalls(), ElementsAre(R"(requestDebug(S)V "1")",
                                           R"(setUnityGameObjectName(S)V "ZentharoSDKEventHandler")"));
  EXPECT_THAT(Lines(), ElementsAre("ZentharoSDKEventHandle 实例化", "gameObject is ZentharoSDKEventHandler"));
  EXPECT_EQ(InitSdk::zentharoSDKInstance, ZentharoSDK::getInstance());
  EXPECT_EQ(InitSdk::AndroidSDKVersion(), 31);

  // Without a handler the second wake starts as the first did and registers its name again. Under
  // a production stage that registration is the only call left.
  ZentharoSDKEventHandler::Instance()->Dispose();
  Hooks().gateStage = [] { return std::string("TaiWanProduction"); };
  Clear();
  Woken();
  EXPECT_THAT(ActivityCalls(), ElementsAre(R"(setUnityGameObjectName(S)V "ZentharoSDKEventHandler")"));
}

TEST_F(InitSdkComponentTest, DirectCallsNameTheirJavaMethodInTheLog) {
  Woken();
  // In the printed signatures S is a text argument, Z a boolean and V no result, so "(SSS)V" takes
  // three texts and returns nothing.
  struct Case {
    std::function<void()> call;
    std::string javaCall;
    std::string line;
  };
  const Case cases[] = {
      {[] { InitSdk::AutoLogin(); }, "autoLogin()V", "=================autoLogin==================="},
      {[] { InitSdk::TzSDKLogin("qq"); }, R"(tzSDKLogin(S)V "qq")",
       "=================tzSDKLogin==================="},
      {[] { InitSdk::ReportServerCode("s", "r", "n"); }, R"(reportServerCode(SSS)V "s", "r", "n")",
       "=================reportServerCode==================="},
      {[] { InitSdk::RequestSDKRcharge("1", "2", "3", "4", "5", "6", "7"); },
       R"(requestSDKRcharge(SSSSSSS)V "1", "2", "3", "4", "5", "6", "7")",
       "=================requestSDKRcharge==================="},
      {[] { EXPECT_FALSE(InitSdk::CheckCameraPermission()); }, "canAccessCamera()Z",
       "=================canAccessCamera==================="},
      {[] { InitSdk::RequestCamera(); }, "requestOpenCamera()V",
       "=================requestOpenCamera==================="},
      {[] { InitSdk::pressBack(true); }, "pressBack(Z)V true",
       "=================pressBack==================="},
      {[] { InitSdk::InitBuglyInfo("u", "1.0"); }, R"(initBuglyInfo(SS)V "u", "1.0")",
       "==================Bugly:InitBuglyInfo================"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.javaCall);
    // Each case must see its own call and log line alone, as both lists are compared exactly.
    Clear();
    c.call();
    EXPECT_THAT(ActivityCalls(), ElementsAre(c.javaCall));
    EXPECT_THAT(Lines(), ElementsAre(c.line));
  }
}

TEST_F(InitSdkComponentTest, OperationsOfTheirOwn) {
  Woken();
  Clear();
  // One login makes six calls: a begin pair for the tracker and Firebase, the login_process
  // record, the request itself and an end pair. Tracker calls are matched by prefix because their
  // attributes follow as JSON.
  InitSdk::Login(std::string("google"));
  auto calls = ActivityCalls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_THAT(calls[0], StartsWith(R"(trackEvent(SS)V "login_sdk_begin", )"));
  EXPECT_EQ(calls[1], R"(requestFireBaseEvent(SSS)V "login_sdk_begin", "", "")");
  EXPECT_THAT(calls[2], StartsWith(R"(trackEvent(SS)V "login_process", )"));
  EXPECT_EQ(calls[3], R"(requestLogin(S)V "google")");
  EXPECT_THAT(calls[4], StartsWith(R"(trackEvent(SS)V "login_sdk_end", )"));
  EXPECT_EQ(calls[5], R"(requestFireBaseEvent(SSS)V "login_sdk_end", "", "")");

  Clear();
  // The Java side takes these four in another order: "g", "o", "s", "r" arrive as "s", "r", "g",
  // "o".
  InitSdk::AptoidePay(std::string("g"), std::string("o"), std::string("s"), std::string("r"));
  InitSdk::GetChannel();  // the gate stage is "Develop"
  // InitSdk::Stage selects the SKU request, while GetChannel goes by the gateStage hook. The two
  // are separate values, so setting one does not move the other.
  InitSdk::Stage = "BlueStackRelease";
  InitSdk::LoadAllSkuDetails(std::string("ids"));
  InitSdk::Stage = "Release";
  InitSdk::LoadAllSkuDetails(std::string("ids"));
  Hooks().gateStage = [] { return std::string("FlexionRelease"); };
  InitSdk::GetChannel();
  InitSdk::SelectPic(false);
  // Seven steps give five calls, counting assignments out: GetChannel under "Develop" makes none
  // and is heard only under "FlexionRelease".
  EXPECT_THAT(ActivityCalls(),
              ElementsAre(R"(coinsPay(SSSS)V "s", "r", "g", "o")", R"(loadBlueStackSkuDetails(S)V "ids")",
                          R"(requestSkuDetails(S)V "ids")", "getChannel()V", R"(selectImage(S)V "2")"));
}

TEST_F(InitSdkComponentTest, JavaCallLuaRaisesTheNamedLuaEvent) {
  auto sdk = Woken();
  const std::string photo = R"({"luaFun":"OnPhoto","path":"/p.jpg"})";
  sdk->JavaCallLua(photo);
  // This name and the notch message below are dealt with in the component and raise no Lua event,
  // so luaEvents_ ends up with the photo alone. That event carries the whole message unchanged,
  // not just its path.
  sdk->JavaCallLua(R"({"luaFun":"onInitFail"})");
  InitSdk::topNotchHeight = 5;
  InitSdk::bottomNotchHeight = 6;
  // The message has no bottom height, so the 6 set beforehand stays while the top changes from 5
  // to 80.
  sdk->JavaCallLua(R"({"luaFun":"NotchHeightInfo","topNotchHeight":80})");
  EXPECT_EQ(InitSdk::topNotchHeight, 80);
  EXPECT_EQ(InitSdk::bottomNotchHeight, 6);
  EXPECT_THAT(luaEvents_, ElementsAre("OnPhoto:" + photo));
  EXPECT_THAT(Errors(), IsEmpty());

  struct Case {
    const char* message;
    const char* error;
  };
  // An object without "luaFun" and a message that is no object give the same error with the
  // message appended; a "luaFun" of the wrong type is named with its value.
  const Case cases[] = {
      {R"({"other":1})", R"(========luaFun id not found ==============={"other":1})"},
      {"[1]", "========luaFun id not found ===============[1]"},
      {R"({"luaFun":7})", "JavaCallLua: \"luaFun\" is a number 7, not a text"},
  };
  for (const auto& c : cases) {
    Clear();
    sdk->JavaCallLua(c.message);
    EXPECT_THAT(Errors(), ElementsAre(c.error)) << c.message;
  }
  // None of the rejected messages raised an event; the one counted is still the photo.
  EXPECT_EQ(luaEvents_.size(), 1u);
}

TEST_F(InitSdkComponentTest, AvatarsAreWrittenOnceAndStayInTheirFolder) {
  const auto folder = temp().Path() / "persistent" / "Avatar";
  const std::string path = InitSdk::Base64ToImg("aGVsbG8=", "a");  // "hello"
  EXPECT_EQ(path, (folder / "a.jpg").string());
  EXPECT_EQ(InitSdk::Base64ToImg("d29ybGQ=", "a"), path);  // a second image under the name is not written
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello");

  // A name must be a single plain file name: separators of either kind, dot names, an empty name
  // and a line break are refused. A refused name must also stay out of convertedImg, or a later
  // call could get the path of a file that was never written.
  for (const char* name : {"../a", "", ".", "..", "sub/a", "sub\\a", "a\nb"}) {
    EXPECT_THROW(InitSdk::Base64ToImg("aGVsbG8=", name), std::runtime_error) << name;
    EXPECT_FALSE(InitSdk::convertedImg.contains(std::string(name) + ".jpg")) << name;
  }
  EXPECT_THROW(InitSdk::Base64ToImg("not base64!", "b"), std::runtime_error);
  EXPECT_FALSE(InitSdk::convertedImg.contains("b.jpg"));
  EXPECT_FALSE(std::filesystem::exists(folder / "b.jpg"));
  // "../a" would have been written here, one level above the avatar folder.
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "a.jpg"));
}

TEST_F(InitSdkComponentTest, ScriptsReachTheComponentAndANilFacadeIsAnError) {
  Woken();
  lua::StateOwner state;
  lua::RegisterEngineBindings(state);
  RegisterSdkBindings(state);
  Clear();
  // With the facade set to nil, Pay raises a Lua error that names the operation, and pcall catches
  // it. The three calls after it run outside pcall, so they must get by without the facade.
  // AndroidSDKVersion is a plain value in Lua, though a function in C++.
  lua::Run(state, R"(
    local S = Zentharo.InitSdk
    assert(S.AndroidSDKVersion == 31)
    S.Pay("g", "o", "s", "r")
    S.zentharoSDKInstance = nil
    local ok, err = pcall(S.Pay, "g", "o", "s", "r")
    assert(not ok and tostring(err):find("InitSdk.Pay"), tostring(err))
    S.JumpStore("com.x")
    S.GetStorefrontInfo()
    S.RequestIDFA()
  )",
           "init sdk");
  // Just the first Pay reached Java.
  EXPECT_THAT(ActivityCalls(), ElementsAre(R"(requestPay(SSSS)V "g", "o", "s", "r")"));
}

TEST_F(InitSdkComponentTest, RealNamePageFromTheSettingsWithTheAccountEncoded) {
  Woken();
  std::string received;
  // The trace masks this argument as ***, so the stub method captures the real address for the
  // comparison.
  android_.activityClass->Method("startAuthRealName", platform::ExpandSignature("(S)V"),
                                 [&](const platform::JavaCall& call) -> platform::JavaValue {
                                   received = call.Text(0);
                                   return {};
                                 });
  std::map<std::string, std::string, std::less<>> settings = {
      {"PhoneVerifyUrl", "https://account.example/v1/verify_phone"},
      {"PhoneVerifyApiKey", "abcdefg-uvwxyz-0123456789abcdef"}};
  // The hook reads settings by reference, so the changes made further down take effect without
  // installing it again.
  Hooks().configValue = [&](std::string_view key) -> util::NullableText {
    auto it = settings.find(key);
    return it == settings.end() ? util::NullableText() : util::NullableText(it->second);
  };
  Clear();
  // Left as they are, "&" would start a new parameter and "#" a fragment, cutting the account to
  // "1". Encoded, "1&x#2" becomes "1%26x%232".
  InitSdk::StartAuthRealName(std::string("1&x#2"));
  EXPECT_EQ(received,
            "https://account.example/v1/verify_phone?api_key=abcdefg-uvwxyz-0123456789abcdef"
            "&copub_user_id&game_user_id=1%26x%232");
  EXPECT_THAT(ActivityCalls(), ElementsAre("startAuthRealName(S)V ***"));
  // The key must appear in neither record, so the trace and every console entry are searched as
  // one text.
  std::string logged = platform::Trace().Dump();
  for (const auto& entry : platform::Console().Entries()) logged += entry.message;
  EXPECT_THAT(logged, ::testing::Not(::testing::HasSubstr("0123456789abcdef")));
  InitSdk::StartAuthRealName(std::string("12345"));
  EXPECT_THAT(received, ::testing::EndsWith("game_user_id=12345"));

  struct Case {
    const char* key;
    std::optional<std::string> value;
  };
  const Case broken[] = {{"PhoneVerifyUrl", std::nullopt},
                         {"PhoneVerifyUrl", "http://account.example/v1/verify_phone"},
                         {"PhoneVerifyApiKey", ""}};
  for (const auto& c : broken) {
    // Each case spoils one setting of a complete set: no address, an address that is not https, or
    // an empty key. The copy brings the set back for the next case.
    auto kept = settings;
    if (c.value)
      settings[c.key] = *c.value;
    else
      settings.erase(c.key);
    Clear();
    EXPECT_THROW(InitSdk::StartAuthRealName(std::string("1")), std::runtime_error) << c.key;
    // The settings are checked before Java is called, so a refused page leaves no call behind.
    EXPECT_THAT(ActivityCalls(), IsEmpty());
    settings = kept;
  }
}

TEST_F(InitSdkComponentTest, BrowserAndCrashGoThroughTheEngine) {
  // No component is woken: this operation goes to the engine and not to the activity.
  InitSdk::OpenBrowser(std::string("https://u.example"));
  EXPECT_THAT(platform::Trace().Texts("engine"),
              ElementsAre("engine:Application.OpenURL(https://u.example)"));
  // The crash happens in a child process, so the test itself goes on.
  EXPECT_DEATH(InitSdk::ForceCrash(), "");
}

}  // namespace
}  // namespace zt::sdk
