#pragma once
// ZentharoSDKEventHandler: the one implementation of the SDK's callback listener, on its own scene
// object. Each SDK result becomes a Lua event (subscribed with h:OnLoginSuccess("+", f)); the few
// values scripts read later (push token, GMS presence, keyboard height) are kept here. The regular
// operations (banner, payload line, event) are one table in the source; login, bind, the customer
// service start, the head image, GMS and ZentNativeBack are code.
//
// Lines carrying text from the SDK show "<N bytes>" in its place in a production stage, so
// payloads, tokens and ids stay out of the engine log there.
#include <string>
#include <string_view>

#include "lua/event.hpp"
#include "lua/stack.hpp"
#include "platform/engine/object.hpp"
#include "sdk/zentharo_sdk_listener.hpp"

// The events in declaration order.
#define ZT_SDK_HANDLER_EVENTS(X)         \
  X(OnInitSuccess)                       \
  X(OnLoginSuccess)                      \
  X(OnLoginFailed)                       \
  X(OnBindSuccess)                       \
  X(OnBindFailed)                        \
  X(OnUnbindSuccess)                     \
  X(OnUnbindFailed)                      \
  X(OnReceiveAdId)                       \
  X(OnSkuSuccess)                        \
  X(OnSkuFailed)                         \
  X(OnPaySuccess)                        \
  X(OnPayFailed)                         \
  X(OnPayCancel)                         \
  X(OnReceiveNewCSMessage)               \
  X(OnVerifyResult)                      \
  X(OnFireBaseMsgTokenReceive)           \
  X(OnSimpleHeadReceive)                 \
  X(OnRequestPermissionSuccess)          \
  X(OnRequestPermissionFail)             \
  X(OnCheckPermission)                   \
  X(OnRewardAdLoadStateChanged)          \
  X(OnRewardAdPlayStateChanged)          \
  X(OnGetChannelSuccess)                 \
  X(OnDeleteAccountResult)               \
  X(OnCloseAuthRealName)                 \
  X(OnZentSubSuccess)                    \
  X(OnZentSubFailed)                     \
  X(OnSaveScoreToGameCenterSuccess)      \
  X(OnSaveScoreToGameCenterFail)         \
  X(OnSaveAchievmentToGameCenterSuccess) \
  X(OnSaveAchievmentToGameCenterFail)    \
  X(OnDmaAuth)                           \
  X(OnZentCustomerSdkInitEvent)          \
  X(OnZentUnReadMessageEvent)            \
  X(OnZentReceiveIDFAEvent)              \
  X(OnGetStorefrontInfoResultEvent)      \
  X(OnZentUnityAdsInitResultEvent)

// The handler's own operations that the SDK (or a script) addresses by their name, each with the
// message text.
#define ZT_SDK_HANDLER_OWN_OPERATIONS(X) \
  X(OnFireBaseTokenReceived)             \
  X(CheckPermission)                     \
  X(PermissionRequestSuccess)            \
  X(PermissionRequestFail)               \
  X(NewMessageArrived)                   \
  X(OnGetChannel)                        \
  X(SetKeyboardHeight)                   \
  X(SetGMSStatus)

namespace zt::sdk {

class ZentharoSDKEventHandler final : public ZentharoSDKListener {
 public:
  static constexpr const char* kObjectName = "ZentharoSDKEventHandler";

  // The last push-message token, and whether Google Mobile Services are there. Both outlive the
  // handler (a restart keeps them).
  static inline std::string token;
  static inline bool hasGMS = true;

  std::string keyboardHeight = "0";

#define ZT_SDK_EVENT(name) lua::Event<std::string> name;
  ZT_SDK_HANDLER_EVENTS(ZT_SDK_EVENT)
#undef ZT_SDK_EVENT

  ZentharoSDKEventHandler();

  // The handler; without a live one, a new scene object of that name with a handler on it.
  static platform::Handle<ZentharoSDKEventHandler> Instance();

  std::string TypeName() const override {
    return "ZentharoSDKEventHandler";
  }
  // Destroys the handler's object at once, with its subscriptions, and forgets the handler: the
  // next Instance builds a fresh one (recorded in the trace).
  void Dispose();

  std::string GetStoreChannel() const;
  std::string GetKeyboardHeight() const;
  bool GetGMSStatus() const;

  // The listener's operations, and the handler's own ones (each with the message text).
#define ZT_SDK_WITH_TEXT(name) void name(const std::string& text) override;
#define ZT_SDK_WITHOUT_TEXT(name) void name() override;
  ZT_SDK_LISTENER_OPERATIONS(ZT_SDK_WITH_TEXT, ZT_SDK_WITHOUT_TEXT)
#undef ZT_SDK_WITH_TEXT
#undef ZT_SDK_WITHOUT_TEXT
#define ZT_SDK_OWN(name) void name(const std::string& text);
  ZT_SDK_HANDLER_OWN_OPERATIONS(ZT_SDK_OWN)
#undef ZT_SDK_OWN

 private:
  // The operation of a table row (sdk_event_handler.cpp): its banner, its payload line and its
  // event.
  void Regular(std::string_view operation, const std::string& text);
  // Raises the event with the payload when someone listens, else logs "<Event>注册失败！"
  // (unless `quiet`).
  void RaiseOrReport(lua::Event<std::string>& event, std::string_view eventName, const std::string& payload,
                     bool quiet = false);

  static inline platform::Handle<ZentharoSDKEventHandler> mInstance;
};

// The text an SDK-sent value shows in the engine log: itself, or "<N bytes>" in production.
std::string SdkText(const std::string& text);

}  // namespace zt::sdk
