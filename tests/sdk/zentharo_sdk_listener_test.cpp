/*
 * Checks which listener operation an incoming SDK message ends up in. A test hands a callback name
 * and a text to UnitySendMessage for the object "L", runs one engine frame, and reads the strings
 * the recording listener wrote into a shared vector. Each string is the operation's name, with the
 * text in brackets when the operation takes one. The table pins the mapping name by name, and the
 * last test puts a second listener on the same object.
 */
#include "sdk/zentharo_sdk_listener.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/java/scene_message.hpp"
#include "sdk/recording_listener.hpp"

namespace zt::sdk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The leading :: matters in this namespace: ::testing is GoogleTest, while plain testing, as in
// testing::RecordingListener, is the project's own.
class ListenerDeliveryTest : public ::testing::Test {
 protected:
  // engine_ and received_ are constructed before this body runs, so the object is created under a
  // live engine and the listener gets a vector that already exists.
  ListenerDeliveryTest() {
    platform::GameObject::Create("L")->AddComponent<testing::RecordingListener>(received_);
  }

  // What one message from the SDK reaches, once the engine has delivered it.
  std::vector<std::string> Deliver(const std::string& callback, const std::string& text) {
    // Emptied first so that the result holds this message alone; the table test calls this
    // repeatedly on one listener.
    received_.clear();
    platform::UnitySendMessage("L", callback, text);
    EXPECT_THAT(received_, IsEmpty()) << "delivery waits for the next frame";
    engine_.RunFrame();
    return received_;
  }

  platform::Engine engine_;
  std::vector<std::string> received_;
};

TEST_F(ListenerDeliveryTest, EachCallbackReachesItsOperationByExactName) {
  struct Case {
    const char* callback;
    std::vector<std::string> reached;
  };
  // Every row is sent the same text, so a result without brackets, such as cancelLogin, shows that
  // the text was not passed on. An empty list means the message reached no operation. Case counts:
  // unbindZentFailed arrives as unBindFailed, while UnbindZentFailed arrives nowhere.
  const Case cases[] = {
      {"onZentLoginSuccess", {R"(onLoginSuccess({"uid":"42"}))"}},
      {"onInitSuccess", {"onInitSuccess"}},  // the text is dropped
      {"onInitFailed", {"onInitFailed"}},
      {"deleteAccountResult", {"deleteAccountResult"}},
      {"deleteResult", {}},  // a callback name without a receiver
      {"getEmailCode", {}},
      {"verifyResult", {}},  // reaches only the handler's own operation of that name
      {"onExitSuccess", {}},
      {"checkBindStatus", {}},
      {"onShareResult", {}},
      {"unbindZentFailed", {R"(unBindFailed({"uid":"42"}))"}},
      {"UnbindZentFailed", {}},
      {"onZentCancelLogin", {"cancelLogin"}},
      {"onZentUnBindCancel", {"unBindCancel"}},
      {"fireBaseToken", {R"(fireBaseMsgToken({"uid":"42"}))"}},
      {"customHead", {R"(simpleHead({"uid":"42"}))"}},
      {"closeAuthRealName", {R"(closeAuthRealNameUrl({"uid":"42"}))"}},
      {"onZentSaveAchievmentToGameCenterFail", {R"(onSaveAchievmentToGameCenterFail({"uid":"42"}))"}},
      {"dma_auth_result", {R"(OnDmaAuthResult({"uid":"42"}))"}},
      {"onZentReceiveIDFA", {R"(OnZentReceiveIDFA({"uid":"42"}))"}},
      {"zentUnityAdsInitResult", {R"(OnZentUnityAdsInitResult({"uid":"42"}))"}},
      {"onZentLoginFailed", {R"(onLoginFailed({"uid":"42"}))"}},
      {"onZentPaySuccess", {R"(onPaySuccess({"uid":"42"}))"}},
      {"onZentPayFailed", {R"(onPayFailed({"uid":"42"}))"}},
      {"onZentBindSuccess", {R"(onBindSuccess({"uid":"42"}))"}},
      {"onZentBindFailed", {R"(onBindFailed({"uid":"42"}))"}},
      {"unbindZentSuccess", {R"(unBindSuccess({"uid":"42"}))"}},
      {"onZentBindCancel", {"onBindCancel"}},
      {"onZentSkuSuccess", {R"(onSkuSuccess({"uid":"42"}))"}},
      {"onZentSkuFailed", {R"(onSkuFailed({"uid":"42"}))"}},
      {"onRewardLoadStateChanged", {R"(onRewardAdLoadStateChanged({"uid":"42"}))"}},
      {"onRewardPlayStateChanged", {R"(onRewardAdPlayStateChanged({"uid":"42"}))"}},
      {"loadBindInfo", {R"(bindInfo({"uid":"42"}))"}},
      {"onZentSaveScoreToGameCenterSuccess", {R"(onSaveScoreToGameCenterSuccess({"uid":"42"}))"}},
      {"onZentSaveScoreToGameCenterFail", {R"(onSaveScoreToGameCenterFail({"uid":"42"}))"}},
      {"onZentSaveAchievmentToGameCenterSuccess", {R"(onSaveAchievmentToGameCenterSuccess({"uid":"42"}))"}},
      {"zentCustomerSdkInit", {R"(OnZentCustomerSdkInit({"uid":"42"}))"}},
      {"zentUnReadMessage", {R"(OnZentUnReadMessage({"uid":"42"}))"}},
      {"getStorefrontInfoResult", {R"(OnGetStorefrontInfoResult({"uid":"42"}))"}},
      {"onLoginSuccess", {}},  // an operation's own name is no callback
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.callback);
    EXPECT_EQ(Deliver(c.callback, R"({"uid":"42"})"), c.reached);
  }
}

// Deliver returns what the fixture's listener heard; the one added here writes to its own vector,
// so a message that stopped at the first listener would leave second empty.
TEST_F(ListenerDeliveryTest, EveryListenerOnTheObjectHearsTheMessage) {
  std::vector<std::string> second;
  platform::GameObject::Find("L")->AddComponent<testing::RecordingListener>(second);
  EXPECT_THAT(Deliver("onZentPayCancel", "p"), ElementsAre("onPayCancel(p)"));
  EXPECT_THAT(second, ElementsAre("onPayCancel(p)"));
}

}  // namespace
}  // namespace zt::sdk
