/*
 * Ties callback names to the listener's abstract operations through one table, which serves both
 * the constructor and IsReceiver. Constructing a listener registers one closure per row. When a
 * message arrives, its closure calls through a member pointer, so control lands in the derived
 * class's override.
 */
#include "sdk/zentharo_sdk_listener.hpp"

#include <string_view>

namespace zt::sdk {
namespace {

using L = ZentharoSDKListener;

// One receiver: the callback name, and the abstract operation it calls with the text, or without
// it (the text is dropped), or neither (accepted, nothing happens).
struct Receiver {
  std::string_view name;
  // The constructor tests this pointer first, so a row that set both would use only this one. A
  // row that sets neither is registered with an empty closure.
  void (L::*withText)(const std::string&) = nullptr;
  void (L::*withoutText)() = nullptr;
};

// Position decides the kind: a second entry fills withText, so an operation without text needs the
// explicit nullptr before it. "onZentPayCancel" therefore passes its text on, while
// "onZentCancelLogin" drops it. A pointer in the wrong place does not compile, as the signatures
// differ.
const Receiver kReceivers[] = {
    {"onInitSuccess", nullptr, &L::onInitSuccess},
    {"onInitFailed", nullptr, &L::onInitFailed},
    {"onZentLoginSuccess", &L::onLoginSuccess},
    {"onZentLoginFailed", &L::onLoginFailed},
    {"onZentPaySuccess", &L::onPaySuccess},
    {"onZentPayFailed", &L::onPayFailed},
    {"onZentPayCancel", &L::onPayCancel},
    {"onExitSuccess"},
    {"onZentBindSuccess", &L::onBindSuccess},
    {"onZentBindFailed", &L::onBindFailed},
    {"checkBindStatus"},
    {"unbindZentFailed", &L::unBindFailed},
    {"unbindZentSuccess", &L::unBindSuccess},
    {"onZentCancelLogin", nullptr, &L::cancelLogin},
    {"onZentBindCancel", nullptr, &L::onBindCancel},
    {"onZentUnBindCancel", nullptr, &L::unBindCancel},
    {"onZentSkuSuccess", &L::onSkuSuccess},
    {"onZentSkuFailed", &L::onSkuFailed},
    {"fireBaseToken", &L::fireBaseMsgToken},
    {"onShareResult"},
    {"onRewardLoadStateChanged", &L::onRewardAdLoadStateChanged},
    {"onRewardPlayStateChanged", &L::onRewardAdPlayStateChanged},
    {"customHead", &L::simpleHead},
    {"loadBindInfo", &L::bindInfo},
    {"deleteAccountResult", nullptr, &L::deleteAccountResult},
    {"closeAuthRealName", &L::closeAuthRealNameUrl},
    {"onZentSaveScoreToGameCenterSuccess", &L::onSaveScoreToGameCenterSuccess},
    {"onZentSaveScoreToGameCenterFail", &L::onSaveScoreToGameCenterFail},
    {"onZentSaveAchievmentToGameCenterSuccess", &L::onSaveAchievmentToGameCenterSuccess},
    {"onZentSaveAchievmentToGameCenterFail", &L::onSaveAchievmentToGameCenterFail},
    {"dma_auth_result", &L::OnDmaAuthResult},
    {"zentCustomerSdkInit", &L::OnZentCustomerSdkInit},
    {"zentUnReadMessage", &L::OnZentUnReadMessage},
    {"onZentReceiveIDFA", &L::OnZentReceiveIDFA},
    {"getStorefrontInfoResult", &L::OnGetStorefrontInfoResult},
    {"zentUnityAdsInitResult", &L::OnZentUnityAdsInitResult},
};

}  // namespace

// The comparison is exact: "customHead" is found, "customhead" is not. True means only that the
// name is accepted, as for "onShareResult", which does nothing.
bool ZentharoSDKListener::IsReceiver(std::string_view callback) {
  for (const auto& receiver : kReceivers)
    if (receiver.name == callback) return true;
  return false;
}

// Operations are only registered here, not called: they are pure virtual, and the derived part
// does not exist yet. The closures hold a plain this, so they must not run after the listener is
// gone.
ZentharoSDKListener::ZentharoSDKListener() {
  for (const auto& receiver : kReceivers) {
    std::string name(receiver.name);
    if (auto op = receiver.withText)
      RegisterOperation(std::move(name), [this, op](const std::string& text) { (this->*op)(text); });
    else if (auto dropText = receiver.withoutText)
      RegisterOperation(std::move(name), [this, dropText] { (this->*dropText)(); });
    else
      RegisterOperation(std::move(name), [] {});
  }
}

}  // namespace zt::sdk
