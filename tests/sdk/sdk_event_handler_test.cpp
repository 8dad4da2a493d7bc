#include "sdk/sdk_event_handler.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logging/hooks.hpp"
#include "logging/log_testing.hpp"
#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/device/system_info.hpp"
#include "platform/engine/player_prefs.hpp"
#include "platform/java/scene_message.hpp"
#include "sdk/java_calls.hpp"
#include "sdk/lua_bindings.hpp"
#include "sdk/sdk_testing.hpp"
#include "support/engine_fixture.hpp"

namespace zt::sdk {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kBindFailed = "=================SDK EventHandler:Bind Failed!===================";
constexpr const char* kLoginSuccess = "=================SDK EventHandler:Login Success!===================";
constexpr const char* kLoginFailed = "=================SDK EventHandler:Login Failed!===================";

class EventHandlerTest : public testing::EngineTest {
 protected:
  EventHandlerTest() {
    ResetSdkState();
    platform::Java().Reset();
    android_ = platform::InstallAndroidPlayer();
    platform::SystemInfo::Reset();
    lua::RegisterEngineBindings(state_);
    RegisterSdkBindings(state_);
    // got: what the subscribers received, "event:payload", in order.
    Run(R"(
      got = {}
      H = Zentharo.ZentharoSDKEventHandler
      function listen(event)
        local fn = function(text) got[#got + 1] = event .. ":" .. text end
        H.Instance[event](H.Instance, "+", fn)
        return fn
      end
    )");
    ZentharoSDKEventHandler::Instance();
    platform::Console().ClearEntries();
    platform::Trace().Clear();
  }
  ~EventHandlerTest() override {
    ZentharoSDKEventHandler::Instance()->Dispose();
    ResetSdkState();
    logging::ResetLogState();
    logging::RestoreDefaultHooks();
    platform::Java().Reset();
    platform::SystemInfo::Reset();
  }

  void Run(const std::string& code) { lua::Run(state_, code, "test"); }
  std::vector<std::string> Got() { return lua::Run<std::vector<std::string>>(state_, "return got", "got"); }

  // One SDK message, delivered at the next frame; the engine log lines it gave.
  std::vector<std::string> Send(const std::string& callback, const std::string& text) {
    platform::Console().ClearEntries();
    platform::UnitySendMessage(ZentharoSDKEventHandler::kObjectName, callback, text);
    Step();
    return platform::Console().Messages(platform::LogType::Log);
  }
  std::vector<std::string> Errors() { return platform::Console().Messages(platform::LogType::Error); }

  platform::AndroidPlayer android_;
  lua::StateOwner state_;
};

TEST_F(EventHandlerTest, UnsubscribedEventsAreReportedAndBindInfoIsKept) {
  EXPECT_THAT(Send("onZentBindFailed", "x"), ElementsAre(kBindFailed, "x", "OnBindFailed注册失败！"));
  EXPECT_THAT(Send("verifyResult", "v"), ElementsAre("========ZentharoSDKEvent:VerifyResult:========v"));

  Send("onZentBindSuccess", R"({"data":{"account_id":42,"bind_infos":[1]}})");
  EXPECT_EQ(platform::PlayerPrefs::GetString("BindInfo42"), "[1]");
  EXPECT_EQ(platform::Console().Messages(platform::LogType::Log).back(), "OnBindSuccess注册失败！");
}

TEST_F(EventHandlerTest, OnlyCallbackAndHandlerNamesAreMessages) {
  struct Case {
    const char* message;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"PermissionRequestFail",
       {"========ZentharoSDKEvent:PermissionRequestFail:========t", "OnRequestPermissionFail注册失败！"}},
      {"NewMessageArrived", {"========ZentharoSDKEvent:NewMessageArrived:========t"}},
      {"onZentSubSuccess",
       {"=================SDK EventHandler:OnZentSubSuccess Success!===================", "t",
        "OnZentSubSuccess注册失败！"}},
      {"zentUnityAdsInitResult",
       {"=================SDK OnZentUnityAdsInitResult:!===================", "t",
        "OnZentUnityAdsInitResultEvent注册失败！"}},
      {"onZentPayFinish", {"=================SDK EventHandler:Pay Finish!==================="}},
      {"onSaveScoreToGameCenterSuccess", {}},  // reached through its callback name only
      {"onLoginSuccess", {}},
      {"cancelLogin", {}},
      {"GetKeyboardHeight", {}},
      {"Dispose", {}},
  };
  auto* handler = ZentharoSDKEventHandler::Instance().Get();
  for (const auto& c : cases) EXPECT_EQ(Send(c.message, "t"), c.lines) << c.message;
  EXPECT_EQ(ZentharoSDKEventHandler::Instance().Get(), handler) << "a message named Dispose disposes nothing";
}

TEST_F(EventHandlerTest, AnIncompleteBindResultStoresNothingAndNamesWhatIsMissing) {
  struct Case {
    const char* payload;
    const char* missing;
  };
  const Case cases[] = {
      {R"({"code":1})", "\"data\""},
      {R"({"data":{"account_id":"42","bind_infos":[1]}})", "\"account_id\""},
      {R"({"data":{"account_id":43}})", "\"bind_infos\""},
      {"not json", "OnBindSuccess"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    auto lines = Send("onZentBindSuccess", c.payload);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], ::testing::HasSubstr(c.missing));
    EXPECT_EQ(lines.back(), "OnBindSuccess注册失败！");
  }
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("BindInfo42"));
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("BindInfo43"));
}

TEST_F(EventHandlerTest, SubscribersGetTheRowsPayloads) {
  Run(R"(
    for _, e in ipairs({"OnInitSuccess", "OnDeleteAccountResult", "OnZentCustomerSdkInitEvent",
                        "OnSimpleHeadReceive", "OnPaySuccess", "OnBindSuccess", "OnCloseAuthRealName"}) do
      listen(e)
    end
  )");
  Send("onInitSuccess", "whatever");
  Send("deleteAccountResult", "x");
  EXPECT_THAT(Send("zentCustomerSdkInit", R"({"code":20000})"),
              ElementsAre("=================SDK OnZentCustomerSdkInit:Init Success!===================",
                          R"({"code":20000})", "QuellonSDK初始化结果：True"));
  EXPECT_THAT(Send("zentCustomerSdkInit", R"({"code":1})").back(), "QuellonSDK初始化结果：False");
  Send("zentCustomerSdkInit", R"({"code":"x"})");  // logged as an error, raises nothing
  EXPECT_EQ(Errors().size(), 1u);
  Send("customHead", R"({"data":"abc"})");
  Send("customHead", R"({"data":{"w":1}})");
  Send("customHead", R"({"other":1})");
  Send("onZentBindSuccess", "b");
  Send("closeAuthRealName", "c");
  EXPECT_THAT(Got(),
              ElementsAre("OnInitSuccess:Init Succeess!", "OnDeleteAccountResult:Delete Account  Succeess!",
                          R"(OnZentCustomerSdkInitEvent:{"code":20000})",
                          R"(OnZentCustomerSdkInitEvent:{"code":1})", "OnSimpleHeadReceive:abc",
                          R"(OnSimpleHeadReceive:{"w":1})", "OnBindSuccess:b", "OnCloseAuthRealName:c"));
}

TEST_F(EventHandlerTest, NativeBackCallsTheNamedOperationButNeverItself) {
  Run(R"(listen("OnPaySuccess"); listen("OnUnbindFailed"))");
  const std::string pay = R"({"event_name":"onPaySuccess","order":"7"})";
  auto lines = Send("ZentNativeBack", pay);
  EXPECT_THAT(lines,
              ::testing::IsSupersetOf(
                  {pay, std::string("=======ZentNativeBack=======SDK回调方法名：========>onPaySuccess")}));
  const std::string receiver = R"({"event_name":"unbindZentFailed"})";
  Send("ZentNativeBack", receiver);  // a receiver's name reaches it too
  EXPECT_THAT(Got(), ElementsAre("OnPaySuccess:" + pay, "OnUnbindFailed:" + receiver));

  struct Case {
    const char* payload;
    const char* failure;
  };
  const Case cases[] = {
      {R"({"event_name":"nope"})", "eventName4json注册失败nope"},
      {R"({"event_name":"ZentNativeBack"})", "eventName4json注册失败ZentNativeBack"},
      {R"({"event_name":"onZentPayFinish"})", "eventName4json注册失败onZentPayFinish"},  // takes no text
      {R"({"order":"7"})", "eventName4json注册失败"},
  };
  for (const auto& c : cases) EXPECT_EQ(Send("ZentNativeBack", c.payload).back(), c.failure) << c.payload;
}

TEST_F(EventHandlerTest, KeptValues) {
  Send("SetGMSStatus", "noGMS");
  Send("SetGMSStatus", "ok");
  EXPECT_FALSE(ZentharoSDKEventHandler::Instance()->GetGMSStatus());
  Send("SetKeyboardHeight", "320");
  Send("OnGetChannel", "googleplay");
  Send("OnFireBaseTokenReceived", "tok-1");
  Run(R"(
    local h = H.Instance
    assert(h:GetKeyboardHeight() == "320" and h.keyboardHeight == "320")
    assert(h:GetStoreChannel() == "googleplay")
    assert(H.token == "tok-1" and H.hasGMS == false)
    H.hasGMS = true
  )");
  EXPECT_TRUE(ZentharoSDKEventHandler::hasGMS);
  EXPECT_EQ(Send("fireBaseToken", "tok-2"), std::vector<std::string>{});
  EXPECT_EQ(ZentharoSDKEventHandler::token, "tok-2");
}

TEST_F(EventHandlerTest, LoginFailureReportsTheStepBeforeItsBanner) {
  std::size_t linesAtTheReport = 0;
  android_.activityClass->Method("trackEvent", platform::ExpandSignature("(SS)V"),
                                 [&](const platform::JavaCall&) -> platform::JavaValue {
                                   linesAtTheReport =
                                       platform::Console().Messages(platform::LogType::Log).size();
                                   return {};
                                 });
  EXPECT_THAT(Send("onZentLoginFailed", "e"), ElementsAre(kLoginFailed, "e", "OnLoginFailed注册失败！"));
  auto calls = testing::ActivityCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_THAT(calls[0], ::testing::StartsWith(R"(trackEvent(SS)V "login_process", )"));
  EXPECT_THAT(calls[0], ::testing::HasSubstr("login_sdk_fail"));
  EXPECT_EQ(linesAtTheReport, 0u);
}

TEST_F(EventHandlerTest, LoginSuccessAsksForTheAdvertisingIdOnlyWhenSomeoneListens) {
  platform::AdvertisingIdCallback answer;
  platform::SystemInfo::State().advertisingId = [&](platform::AdvertisingIdCallback callback) {
    answer = std::move(callback);
    return true;
  };
  EXPECT_THAT(Send("onZentLoginSuccess", "{}"), ElementsAre(kLoginSuccess, "{}", "OnLoginSuccess注册失败！"));
  EXPECT_FALSE(answer);

  Run(R"(listen("OnLoginSuccess"); listen("OnReceiveAdId"))");
  Send("onZentLoginSuccess", R"({"uid":"42"})");
  ASSERT_TRUE(answer);
  answer("ad-7", true, "");
  EXPECT_EQ(platform::Console().Messages(platform::LogType::Log).back(),
            "======##################==============ADID是：ad-7");
  EXPECT_THAT(Got(), ElementsAre(R"(OnLoginSuccess:{"uid":"42"})", "OnReceiveAdId:ad-7"));

  // An answer that arrives for a disposed handler is dropped.
  answer = nullptr;
  Send("onZentLoginSuccess", "{}");
  ASSERT_TRUE(answer);
  ZentharoSDKEventHandler::Instance()->Dispose();
  platform::Console().ClearEntries();
  answer("ad-8", true, "");
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log), IsEmpty());
}

TEST_F(EventHandlerTest, AFailingSubscriberDoesNotStopTheNextAndDisposeDropsThem) {
  Run(R"(
    H.Instance:OnPayFailed("+", function() error("boom") end)
    listen("OnPayFailed")
  )");
  Send("onZentPayFailed", "p");
  EXPECT_THAT(Got(), ElementsAre("OnPayFailed:p"));
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Exception),
              ElementsAre(::testing::HasSubstr("boom")))
      << "the delivery logs the failure";

  Send("fireBaseToken", "kept");
  ZentharoSDKEventHandler::Instance()->Dispose();
  ZentharoSDKEventHandler::Instance();  // as the restart's next start does
  EXPECT_THAT(Send("onZentPayFailed", "q"), ::testing::Contains("OnPayFailed注册失败！"));
  EXPECT_EQ(ZentharoSDKEventHandler::token, "kept");
  EXPECT_THAT(Got(), ElementsAre("OnPayFailed:p"));
}

TEST_F(EventHandlerTest, ProductionLogsTheSizeOfSdkTextsInstead) {
  logging::Hooks().stage = [] { return std::string("Production"); };
  logging::ResetLogState();
  EXPECT_THAT(Send("onZentLoginSuccess", R"({"uid":"42"})"),
              ElementsAre(kLoginSuccess, "<12 bytes>", "OnLoginSuccess注册失败！"));
  EXPECT_THAT(Send("OnGetChannel", "store"), ElementsAre("Got Channel: <5 bytes>"));
  EXPECT_THAT(Send("ZentNativeBack", R"({"event_name":"nope"})"),
              ElementsAre("<21 bytes>", "=======ZentNativeBack=======SDK回调方法名：========><4 bytes>",
                          "eventName4json注册失败<4 bytes>"));
}

}  // namespace
}  // namespace zt::sdk
