/*
 * Receives the SDK's reports by name, logs them and raises them as events that scripts subscribe
 * to. Most operations are plain: a row of kRows gives the log banner and the event, and Regular
 * carries it out. The others call Regular and add steps of their own, such as storing a value or
 * reading JSON. Reports arrive through the operations registered in the constructor, or wrapped in
 * a JSON text that ZentNativeBack unpacks and dispatches by name. The token, the GMS flag and
 * InitSdk::storeChannel are static state that outlives a handler.
 */
#include "sdk/sdk_event_handler.hpp"

#include <map>
#include <optional>

#include "logging/log.hpp"
#include "platform/core/call_trace.hpp"
#include "platform/core/log_console.hpp"
#include "platform/device/system_info.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "sdk/init_sdk.hpp"
#include "util/device_util.hpp"
#include "util/json_reading.hpp"

namespace zt::sdk {
namespace {

using H = ZentharoSDKEventHandler;
using EventMember = lua::Event<std::string> H::*;

void Log(std::string_view line) {
  platform::Console().Log(line);
}

// How a row logs the SDK's text after its banner.
enum class Payload {
  None,     // not at all
  OwnLine,  // on a line of its own
  Joined,   // on the banner's line, after it
};

// An operation that logs a banner and raises one event.
struct Row {
  std::string_view operation;
  std::string_view banner = {};
  Payload payload = Payload::None;
  // Null means that the row only logs. Either the operation has no event, or its method raises the
  // event itself after its own checks, as onLoginSuccess does.
  EventMember event = nullptr;
  // Used only in the message that says nobody subscribed.
  std::string_view eventName = {};
  std::string_view fixedText = {};  // raised instead of the payload when set
  bool quiet = false;               // nobody subscribed: no message
};

#define ZT_BANNER(text) "=================SDK EventHandler:" text "==================="
#define ZT_EVENT_LINE(text) "========ZentharoSDKEvent:" text ":========"
// Expands to two initialisers, the member pointer and its name, and so fills event and eventName
// together and keeps them in step.
#define ZT_EVENT(name) &H::name, #name

// The operation texts are lookup keys and must match the method names letter for letter, odd
// spellings included, because the methods pass their own name to Regular. Fields left out at the
// end of a row keep their defaults: onInitFailed has just a banner, so it logs one line and raises
// nothing.
const Row kRows[] = {
    {"onInitSuccess", ZT_BANNER("Init Success!"), Payload::None, ZT_EVENT(OnInitSuccess), "Init Succeess!"},
    {"onInitFailed", ZT_BANNER("Init Failed!")},
    {"onZentPayFinish", ZT_BANNER("Pay Finish!")},
    {"onLoginSuccess", ZT_BANNER("Login Success!"), Payload::OwnLine},
    {"onLoginFailed", ZT_BANNER("Login Failed!"), Payload::OwnLine, ZT_EVENT(OnLoginFailed)},
    {"cancelLogin", ZT_BANNER("Login Cancel!")},
    {"onBindSuccess", ZT_BANNER("Bind Success!"), Payload::OwnLine},
    {"onBindFailed", ZT_BANNER("Bind Failed!"), Payload::OwnLine, ZT_EVENT(OnBindFailed)},
    {"onBindCancel", ZT_BANNER("Bind Cancel!")},
    {"unBindFailed", ZT_BANNER("UnBind Failed!"), Payload::OwnLine, ZT_EVENT(OnUnbindFailed)},
    {"unBindSuccess", ZT_BANNER("UnBind Success!"), Payload::OwnLine, ZT_EVENT(OnUnbindSuccess)},
    {"unBindCancel", ZT_BANNER("Unbind Cancel!")},
    {"onPaySuccess", ZT_BANNER("Pay Success!"), Payload::OwnLine, ZT_EVENT(OnPaySuccess)},
    {"onPayFailed", ZT_BANNER("Pay Failed!"), Payload::OwnLine, ZT_EVENT(OnPayFailed)},
    {"onPayCancel", ZT_BANNER("Pay Cancel!"), Payload::OwnLine, ZT_EVENT(OnPayCancel)},
    {"onSkuSuccess", ZT_BANNER("Sku Success!"), Payload::OwnLine, ZT_EVENT(OnSkuSuccess)},
    {"onSkuFailed", ZT_BANNER("SkuSuccess Failed!"), Payload::OwnLine, ZT_EVENT(OnSkuFailed)},
    {"OnFireBaseTokenReceived", ZT_EVENT_LINE("FirebaseMsgTokenReceived"), Payload::Joined,
     ZT_EVENT(OnFireBaseMsgTokenReceive)},
    {"onRewardAdLoadStateChanged", ZT_BANNER("RewardAdLoadStateChanged!"), Payload::OwnLine,
     ZT_EVENT(OnRewardAdLoadStateChanged)},
    {"onRewardAdPlayStateChanged", ZT_BANNER("RewardAdPlayStateChanged!"), Payload::OwnLine,
     ZT_EVENT(OnRewardAdPlayStateChanged)},
    {"verifyResult", ZT_EVENT_LINE("VerifyResult"), Payload::Joined, ZT_EVENT(OnVerifyResult), {}, true},
    {"simpleHead", ZT_EVENT_LINE("SimpleHead"), Payload::Joined},
    {"bindInfo", ZT_EVENT_LINE("bindInfo"), Payload::Joined},
    {"deleteAccountResult", ZT_BANNER("Delete Account Success!"), Payload::None,
     ZT_EVENT(OnDeleteAccountResult), "Delete Account  Succeess!"},
    {"closeAuthRealNameUrl", ZT_BANNER("OnCloseAuthRealName Success!"), Payload::None,
     ZT_EVENT(OnCloseAuthRealName)},
    {"CheckPermission", ZT_EVENT_LINE("CheckPermission"), Payload::Joined, ZT_EVENT(OnCheckPermission)},
    {"PermissionRequestSuccess", ZT_EVENT_LINE("PermissionRequestSuccess"), Payload::Joined,
     ZT_EVENT(OnRequestPermissionSuccess)},
    {"PermissionRequestFail", ZT_EVENT_LINE("PermissionRequestFail"), Payload::Joined,
     ZT_EVENT(OnRequestPermissionFail)},
    {"NewMessageArrived",
     ZT_EVENT_LINE("NewMessageArrived"),
     Payload::Joined,
     ZT_EVENT(OnReceiveNewCSMessage),
     {},
     true},
    {"OnGetChannel", "Got Channel: ", Payload::Joined, ZT_EVENT(OnGetChannelSuccess), {}, true},
    {"onZentSubFailed", ZT_BANNER("OnZentSubFailed Failed!"), Payload::OwnLine, ZT_EVENT(OnZentSubFailed)},
    {"onZentSubSuccess", ZT_BANNER("OnZentSubSuccess Success!"), Payload::OwnLine,
     ZT_EVENT(OnZentSubSuccess)},
    {"onSaveScoreToGameCenterSuccess", "onSaveScoreToGameCenterSuccess 成功！"},
    {"onSaveScoreToGameCenterFail", "onSaveScoreToGameCenterFail 失败！"},
    {"onSaveAchievmentToGameCenterSuccess", "onSaveAchievmentToGameCenterSuccess 成功！"},
    {"onSaveAchievmentToGameCenterFail", "onSaveAchievmentToGameCenterFail 失败！"},
    {"OnDmaAuthResult", "=================SDK OnDmaAuthResult===================", Payload::OwnLine,
     ZT_EVENT(OnDmaAuth)},
    {"OnZentCustomerSdkInit",
     "=================SDK OnZentCustomerSdkInit:Init Success!===================", Payload::OwnLine},
    {"OnZentUnReadMessage", "=================SDK OnZentUnReadMessageEvent:!===================",
     Payload::OwnLine, ZT_EVENT(OnZentUnReadMessageEvent)},
    {"OnZentReceiveIDFA", "=================SDK OnZentReceiveIDFA:!===================", Payload::OwnLine,
     ZT_EVENT(OnZentReceiveIDFAEvent)},
    {"OnGetStorefrontInfoResult", "=================SDK OnGetStorefrontInfoResult:!===================",
     Payload::OwnLine, ZT_EVENT(OnGetStorefrontInfoResultEvent)},
    {"OnZentUnityAdsInitResult", "=================SDK OnZentUnityAdsInitResult:!===================",
     Payload::OwnLine, ZT_EVENT(OnZentUnityAdsInitResultEvent)},
    {"SetGMSStatus", "GMS Status:", Payload::Joined},
};

#undef ZT_BANNER
#undef ZT_EVENT_LINE
#undef ZT_EVENT

// A linear search that returns the first match, so a second row with the same operation would
// never be used. The pointer refers to the constant table and stays valid.
const Row* FindRow(std::string_view operation) {
  for (const auto& row : kRows)
    if (row.operation == operation) return &row;
  return nullptr;
}

using TextOperation = void (H::*)(const std::string&);

// The handler's operations that take one text, for ZentNativeBack's lookup by name. ZentNativeBack
// itself is left out: a payload naming it would call it again without end.
const std::map<std::string, TextOperation, std::less<>>& TextOperations() {
  // Built once, on the first call, and shared from then on.
  static const std::map<std::string, TextOperation, std::less<>> operations = [] {
    std::map<std::string, TextOperation, std::less<>> all;
#define ZT_TEXT(name) all.emplace(#name, &H::name);
// Operations without a text are left out, since their member pointers do not fit TextOperation.
// ZentNativeBack reaches such names through the registered operations instead.
#define ZT_NONE(name)
    ZT_SDK_LISTENER_OPERATIONS(ZT_TEXT, ZT_NONE)
    ZT_SDK_HANDLER_OWN_OPERATIONS(ZT_TEXT)
#undef ZT_TEXT
#undef ZT_NONE
    all.erase("ZentNativeBack");
    return all;
  }();
  return operations;
}

}  // namespace

// Keeps the SDK's content out of production logs: "abc" is logged as "<3 bytes>". The count is in
// bytes, so a text outside ASCII shows more than its number of characters. Use it for log lines
// only; events and stored values take the raw text.
std::string SdkText(const std::string& text) {
  if (logging::Log::IsProduction()) return "<" + std::to_string(text.size()) + " bytes>";
  return text;
}

// The registered lambdas capture this, so they are valid only as long as the handler lives.
ZentharoSDKEventHandler::ZentharoSDKEventHandler() {
  // The names the SDK addresses to the handler itself, besides the listener's receivers.
  RegisterOperation("ZentNativeBack", [this](const std::string& text) { ZentNativeBack(text); });
  RegisterOperation("onZentSubFailed", [this](const std::string& text) { onZentSubFailed(text); });
  RegisterOperation("onZentSubSuccess", [this](const std::string& text) { onZentSubSuccess(text); });
  RegisterOperation("verifyResult", [this](const std::string& text) { verifyResult(text); });
  // Registered with a lambda that takes no argument, because onZentPayFinish has no text
  // parameter.
  RegisterOperation("onZentPayFinish", [this] { onZentPayFinish(); });
#define ZT_OWN(name) RegisterOperation(#name, [this](const std::string& text) { name(text); });
  ZT_SDK_HANDLER_OWN_OPERATIONS(ZT_OWN)
#undef ZT_OWN
}

// Creates the scene object and its handler when the stored handle is empty, as it is before the
// first call and after Dispose. The log line below is written on each call, also when the handler
// already exists.
platform::Handle<ZentharoSDKEventHandler> ZentharoSDKEventHandler::Instance() {
  if (!mInstance)
    mInstance = platform::GameObject::Create(kObjectName)->AddComponent<ZentharoSDKEventHandler>();
  platform::Console().Log("ZentharoSDKEventHandle 实例化");
  return mInstance;
}

void ZentharoSDKEventHandler::Dispose() {
  platform::Trace().Record("sdk", "ZentharoSDKEventHandler.Dispose");
  // Clears the shared handle only if it refers to this handler, so disposing of another one leaves
  // the current instance in place.
  if (mInstance.Get() == this) mInstance = {};
  // Destroys the whole scene object, this component included, so no member may be touched after
  // this line.
  platform::DestroyImmediate(Owner());
}

// Returns what OnGetChannel last stored, unless other code has set the static field since.
std::string ZentharoSDKEventHandler::GetStoreChannel() const {
  return InitSdk::storeChannel;
}

std::string ZentharoSDKEventHandler::GetKeyboardHeight() const {
  Log("KeyboardHeight:" + keyboardHeight);
  return keyboardHeight;
}

bool ZentharoSDKEventHandler::GetGMSStatus() const {
  return hasGMS;
}

// Raises the event with the raw payload if it has a subscriber. Otherwise it logs the event's name
// with a note that registration failed, unless quiet is set, as for verifyResult. The payload
// itself is then lost; nothing is queued for a later subscriber.
void ZentharoSDKEventHandler::RaiseOrReport(lua::Event<std::string>& event, std::string_view eventName,
                                            const std::string& payload, bool quiet) {
  if (event.Size() > 0)
    event.Raise(payload);
  else if (!quiet)
    Log(std::string(eventName) + "注册失败！");
}

// Does the common part of an operation: finds its row, logs the banner and the text as the row
// says, then raises the row's event. Logging comes first, so the report is in the log before any
// subscriber runs.
void ZentharoSDKEventHandler::Regular(std::string_view operation, const std::string& text) {
  const Row* row = FindRow(operation);
  if (!row) return;  // an operation without log or event (the token, the keyboard height)
  switch (row->payload) {
    case Payload::None:
      Log(row->banner);
      break;
    case Payload::OwnLine:
      Log(row->banner);
      Log(SdkText(text));
      break;
    case Payload::Joined:
      // Banner and text form one line: for OnGetChannel with the text "abc" it reads "Got Channel:
      // abc", or "Got Channel: <3 bytes>" in production.
      Log(std::string(row->banner) + SdkText(text));
      break;
  }
  // A fixed text replaces the payload: onInitSuccess passes an empty text, yet its subscribers
  // receive the row's own message. closeAuthRealNameUrl has no fixed text, so its payload is
  // raised although the row does not log it.
  if (row->event)
    RaiseOrReport(this->*(row->event), row->eventName,
                  row->fixedText.empty() ? text : std::string(row->fixedText), row->quiet);
}

// ---- the plain rows ---------------------------------------------------------------------------

#define ZT_PLAIN_TEXT(name)                                     \
  void ZentharoSDKEventHandler::name(const std::string& text) { \
    Regular(#name, text);                                       \
  }
// The method's name doubles as the key into kRows. A method defined this way without a matching
// row compiles but does nothing, because Regular returns when it finds no row.
#define ZT_PLAIN_NONE(name)              \
  void ZentharoSDKEventHandler::name() { \
    Regular(#name, {});                  \
  }
ZT_PLAIN_NONE(onInitSuccess)
ZT_PLAIN_NONE(onInitFailed)
ZT_PLAIN_NONE(onZentPayFinish)
ZT_PLAIN_NONE(cancelLogin)
ZT_PLAIN_NONE(onBindCancel)
ZT_PLAIN_NONE(unBindCancel)
ZT_PLAIN_NONE(deleteAccountResult)
ZT_PLAIN_TEXT(onBindFailed)
ZT_PLAIN_TEXT(unBindFailed)
ZT_PLAIN_TEXT(unBindSuccess)
ZT_PLAIN_TEXT(onPaySuccess)
ZT_PLAIN_TEXT(onPayFailed)
ZT_PLAIN_TEXT(onPayCancel)
ZT_PLAIN_TEXT(onSkuSuccess)
ZT_PLAIN_TEXT(onSkuFailed)
ZT_PLAIN_TEXT(onRewardAdLoadStateChanged)
ZT_PLAIN_TEXT(onRewardAdPlayStateChanged)
ZT_PLAIN_TEXT(verifyResult)
ZT_PLAIN_TEXT(bindInfo)
ZT_PLAIN_TEXT(closeAuthRealNameUrl)
ZT_PLAIN_TEXT(onZentSubFailed)
ZT_PLAIN_TEXT(onZentSubSuccess)
ZT_PLAIN_TEXT(onSaveScoreToGameCenterSuccess)
ZT_PLAIN_TEXT(onSaveScoreToGameCenterFail)
ZT_PLAIN_TEXT(onSaveAchievmentToGameCenterSuccess)
ZT_PLAIN_TEXT(onSaveAchievmentToGameCenterFail)
ZT_PLAIN_TEXT(OnDmaAuthResult)
ZT_PLAIN_TEXT(OnZentUnReadMessage)
ZT_PLAIN_TEXT(OnZentReceiveIDFA)
ZT_PLAIN_TEXT(OnGetStorefrontInfoResult)
ZT_PLAIN_TEXT(OnZentUnityAdsInitResult)
ZT_PLAIN_TEXT(CheckPermission)
ZT_PLAIN_TEXT(PermissionRequestSuccess)
ZT_PLAIN_TEXT(PermissionRequestFail)
ZT_PLAIN_TEXT(NewMessageArrived)
#undef ZT_PLAIN_TEXT
#undef ZT_PLAIN_NONE

// ---- the rows with their own steps ------------------------------------------------------------

void ZentharoSDKEventHandler::onLoginSuccess(const std::string& text) {
  Regular("onLoginSuccess", text);
  // Without a subscriber the method ends here, so the advertising identifier is not requested
  // either.
  if (OnLoginSuccess.Size() == 0) {
    Log("OnLoginSuccess注册失败！");
    return;
  }
  // The answer may come after this handler is gone (a restart): then it is dropped.
  platform::Handle<ZentharoSDKEventHandler> self = platform::HandleOf(this);
  // The lambda holds a handle and not this, because the answer can outlive the handler; Get() then
  // gives null. The request is started before the login event is raised, so it does not depend on
  // what the subscribers do.
  platform::SystemInfo::RequestAdvertisingIdentifierAsync(
      [self](const std::string& advertisingId, bool, const std::string&) {
        H* handler = self.Get();
        if (!handler) return;
        Log("======##################==============ADID是：" + SdkText(advertisingId));
        // Subscribers get the full identifier, while the line above logs it through SdkText.
        handler->RaiseOrReport(handler->OnReceiveAdId, "OnReceiveAdId", advertisingId);
      });
  OnLoginSuccess.Raise(text);
}

void ZentharoSDKEventHandler::onLoginFailed(const std::string& text) {
  // The failure is reported to InitSdk first, with the event name alone and the other five fields
  // empty; the row's log and event follow.
  InitSdk::AFLoginEvent(std::string("login_sdk_fail"), std::string(), std::string(), std::string(),
                        std::string(), std::string());
  Regular("onLoginFailed", text);
}

void ZentharoSDKEventHandler::onBindSuccess(const std::string& text) {
  Regular("onBindSuccess", text);
  // A subscriber takes over the result completely. Only when there is none does the code below
  // store the bind information itself.
  if (OnBindSuccess.Size() > 0) {
    OnBindSuccess.Raise(text);
    return;
  }
  try {
    nlohmann::json payload = util::ParseJson(text);
    // end() stands for both a payload that is not an object and a missing "data", so the next test
    // covers the two cases at once. find is not called on an array or a plain value.
    const auto data = payload.is_object() ? payload.find("data") : payload.end();
    // Each test runs only if the earlier ones passed, and the names declared in the conditions
    // stay visible in the later branches; that is how the last one can use id and infos. An
    // account_id of 42 stores bind_infos as JSON text under "BindInfo42", while a quoted "42" is
    // refused because it is not an integer.
    if (data == payload.end() || !data->is_object())
      platform::Console().LogError("OnBindSuccess: the bind result has no \"data\" object");
    else if (auto id = data->find("account_id"); id == data->end() || !id->is_number_integer())
      platform::Console().LogError("OnBindSuccess: the bind result's \"data\" has no integer \"account_id\"");
    else if (auto infos = data->find("bind_infos"); infos == data->end())
      platform::Console().LogError("OnBindSuccess: the bind result's \"data\" has no \"bind_infos\"");
    else
      util::DeviceUtil::SetPlayerData("BindInfo" + std::to_string(id->get<std::int64_t>()), infos->dump());
  } catch (const util::JsonError& e) {
    // A text that cannot be parsed ends as an error line, so the exception does not reach the
    // caller that delivered the report.
    platform::Console().LogError(std::string("OnBindSuccess: ") + e.what());
  }
  // Logged whenever nobody subscribed, also after the bind information was stored.
  Log("OnBindSuccess注册失败！");
}

// Only stores the token and logs nothing, as the operation has no row.
void ZentharoSDKEventHandler::fireBaseMsgToken(const std::string& text) {
  token = text;
}

void ZentharoSDKEventHandler::OnFireBaseTokenReceived(const std::string& text) {
  // The token is stored before the event is raised, so a subscriber that reads the static token
  // already sees the new value.
  fireBaseMsgToken(text);
  Regular("OnFireBaseTokenReceived", text);
}

void ZentharoSDKEventHandler::simpleHead(const std::string& text) {
  Regular("simpleHead", text);
  if (OnSimpleHeadReceive.Size() == 0) {
    Log("onSimpleHeadReceive注册失败！");
    return;
  }
  try {
    nlohmann::json payload = util::ParseJson(text);
    // A payload that is not an object, or that has no "data", is dropped without an error line;
    // only unreadable JSON is reported.
    if (!payload.is_object()) return;
    auto data = payload.find("data");
    if (data == payload.end()) return;
    // A string is passed on without its JSON quotes, anything else as JSON text: "data":"x" raises
    // x, and "data":{"a":1} raises {"a":1}.
    OnSimpleHeadReceive.Raise(data->is_string() ? data->get<std::string>() : data->dump());
  } catch (const util::JsonError& e) {
    platform::Console().LogError(std::string("simpleHead: ") + e.what());
  }
}

void ZentharoSDKEventHandler::OnZentCustomerSdkInit(const std::string& text) {
  Regular("OnZentCustomerSdkInit", text);
  // Optional, so that a code of 0 stays distinct from a missing or unreadable one.
  std::optional<std::int64_t> code;
  try {
    nlohmann::json payload = util::ParseJson(text);
    if (payload.is_object())
      if (auto it = payload.find("code"); it != payload.end() && it->is_number_integer())
        code = it->get<std::int64_t>();
    if (!code) platform::Console().LogError("OnZentCustomerSdkInit: the result has no integer \"code\"");
  } catch (const util::JsonError& e) {
    platform::Console().LogError(std::string("OnZentCustomerSdkInit: ") + e.what());
  }
  // Without an integer code the event is not raised; the reason has already been logged above.
  if (!code) return;
  // Only 20000 is logged as "True". The event below is raised for any integer code and carries the
  // whole text, so subscribers have to check the code themselves.
  Log(std::string("QuellonSDK初始化结果：") + (*code == 20000 ? "True" : "False"));
  RaiseOrReport(OnZentCustomerSdkInitEvent, "OnZentCustomerSdkInitEvent", text);
}

void ZentharoSDKEventHandler::OnGetChannel(const std::string& text) {
  // Stored before the event is raised, so a subscriber that calls GetStoreChannel gets the new
  // channel.
  InitSdk::storeChannel = text;
  Regular("OnGetChannel", text);
}

void ZentharoSDKEventHandler::SetKeyboardHeight(const std::string& text) {
  keyboardHeight = text;
}

void ZentharoSDKEventHandler::SetGMSStatus(const std::string& text) {
  Regular("SetGMSStatus", text);
  // Only the exact text "noGMS" changes the flag. Any other text leaves it as it was, and this
  // method never sets it back to true.
  if (text == "noGMS") hasGMS = false;
}

// Unpacks a report that carries its target in "event_name" and calls that operation with the whole
// text, not with an inner part. For example, {"event_name":"verifyResult","code":1} runs
// verifyResult with exactly that JSON.
void ZentharoSDKEventHandler::ZentNativeBack(const std::string& text) {
  Log(SdkText(text));
  // Stays empty when the payload is not an object or has no text under "event_name"; the lookups
  // below then run with the empty name.
  std::string name;
  try {
    nlohmann::json payload = util::ParseJson(text);
    if (payload.is_object())
      if (auto it = payload.find("event_name"); it != payload.end() && it->is_string())
        name = it->get<std::string>();
  } catch (const util::JsonError& e) {
    platform::Console().LogError(std::string("ZentNativeBack: ") + e.what());
    // With unreadable JSON there is no name to dispatch by, so the report ends here.
    return;
  }
  Log("=======ZentNativeBack=======SDK回调方法名：========>" + SdkText(name));
  const auto& operations = TextOperations();
  // The map of member functions is tried first; registered operations are asked only for names
  // that it lacks.
  if (auto it = operations.find(name); it != operations.end()) {
    (this->*(it->second))(text);
  } else if (IsReceiver(name)) {
    // Reaches operations that the map cannot hold, such as onZentPayFinish, which takes no text.
    CallOperation(name, text);
  } else {
    // The name matched neither lookup: the report is logged and dropped.
    Log("eventName4json注册失败" + SdkText(name));
  }
}

}  // namespace zt::sdk
