#pragma once
// The receiver of the platform SDK's result messages: an abstract component whose scene object
// the SDK is told by ZentharoSDK::setListener. Each callback name the SDK sends is a registered
// operation of exactly that name (case-sensitive) that calls one abstract operation, with the
// message text or without it; a name without a receiver is dropped by the engine. Delivery is the
// engine's: on the main thread, at the next frame, to every component of the object.
#include <string>
#include <string_view>

#include "platform/engine/component.hpp"

// The abstract operations in slot order: TEXT(name) takes the message text, NONE(name) nothing.
#define ZT_SDK_LISTENER_OPERATIONS(TEXT, NONE) \
  TEXT(ZentNativeBack)                         \
  NONE(onInitSuccess)                          \
  NONE(onInitFailed)                           \
  TEXT(onLoginSuccess)                         \
  TEXT(onLoginFailed)                          \
  NONE(cancelLogin)                            \
  TEXT(onBindSuccess)                          \
  TEXT(onBindFailed)                           \
  NONE(onBindCancel)                           \
  TEXT(unBindFailed)                           \
  TEXT(unBindSuccess)                          \
  NONE(unBindCancel)                           \
  NONE(onZentPayFinish)                        \
  TEXT(onPaySuccess)                           \
  TEXT(onPayFailed)                            \
  TEXT(onPayCancel)                            \
  TEXT(onSkuSuccess)                           \
  TEXT(onSkuFailed)                            \
  TEXT(fireBaseMsgToken)                       \
  TEXT(onRewardAdLoadStateChanged)             \
  TEXT(onRewardAdPlayStateChanged)             \
  TEXT(verifyResult)                           \
  TEXT(simpleHead)                             \
  TEXT(bindInfo)                               \
  NONE(deleteAccountResult)                    \
  TEXT(closeAuthRealNameUrl)                   \
  TEXT(onZentSubFailed)                        \
  TEXT(onZentSubSuccess)                       \
  TEXT(onSaveScoreToGameCenterSuccess)         \
  TEXT(onSaveScoreToGameCenterFail)            \
  TEXT(onSaveAchievmentToGameCenterSuccess)    \
  TEXT(onSaveAchievmentToGameCenterFail)       \
  TEXT(OnDmaAuthResult)                        \
  TEXT(OnZentCustomerSdkInit)                  \
  TEXT(OnZentUnReadMessage)                    \
  TEXT(OnZentReceiveIDFA)                      \
  TEXT(OnGetStorefrontInfoResult)              \
  TEXT(OnZentUnityAdsInitResult)

namespace zt::sdk {

class ZentharoSDKListener : public platform::Component {
 public:
  // Registers the receivers (zentharo_sdk_listener.cpp holds their table).
  ZentharoSDKListener();
  // Whether a callback name has a receiver here.
  static bool IsReceiver(std::string_view callback);

#define ZT_SDK_WITH_TEXT(name) virtual void name(const std::string& text) = 0;
#define ZT_SDK_WITHOUT_TEXT(name) virtual void name() = 0;
  ZT_SDK_LISTENER_OPERATIONS(ZT_SDK_WITH_TEXT, ZT_SDK_WITHOUT_TEXT)
#undef ZT_SDK_WITH_TEXT
#undef ZT_SDK_WITHOUT_TEXT
};

}  // namespace zt::sdk
