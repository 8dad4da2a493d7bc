// InitSdk's Java calls, facade forwards and the operations built on them.
#include <cctype>
#include <stdexcept>
#include <type_traits>

#include "platform/core/log_console.hpp"
#include "sdk/hooks.hpp"
#include "sdk/init_sdk.hpp"

namespace zt::sdk {
namespace {

void Log(std::string_view line) {
  platform::Console().Log(line);
}

std::string MethodLine(std::string_view javaMethod) {
  return "=================" + std::string(javaMethod) + "===================";
}

// When a direct call's log line is written.
constexpr bool Before = true;
constexpr bool After = false;

// The common body of the DIRECT rows. It needs the activity that InitSdk::Awake stores in
// androidJavaObject. With Before, the log line is written even if the Java call throws; with
// After, the line shows that the call returned. Arguments are taken by value so that they can be
// moved into the call.
template <class R, class... A>
R Direct(std::string_view javaMethod, bool logBefore, A... args) {
  if (logBefore) Log(MethodLine(javaMethod));
  // A void result cannot be held in a variable, so it needs its own branch. Any other answer is
  // held until the After line is written, then returned.
  if constexpr (std::is_void_v<R>) {
    kind::CallJava<R>(InitSdk::androidJavaObject, javaMethod, kind::Secrets(), std::move(args)...);
    if (!logBefore) Log(MethodLine(javaMethod));
  } else {
    R answer = kind::CallJava<R>(InitSdk::androidJavaObject, javaMethod, kind::Secrets(), std::move(args)...);
    if (!logBefore) Log(MethodLine(javaMethod));
    return answer;
  }
}

// RFC 3986 unreserved characters stay, every other byte becomes %XX, so an account id cannot add
// parameters to the address.
std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The byte has to be unsigned: as a negative char, a value above 0x7f would be outside what
  // std::isalnum accepts and would give a negative index into kHex.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits give the first digit and the low four the second: "&" is 0x26, so it
      // becomes "%26". A character of several UTF-8 bytes becomes one %XX group for each byte.
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

// A phone-verification setting of the stage's configuration; its absence is an error naming it.
std::string Setting(std::string_view key) {
  // Null and empty count alike as missing, so the caller can use the returned text without a
  // further check.
  util::NullableText value = Hooks().configValue(key);
  if (util::IsNullOrEmpty(value))
    throw std::runtime_error("InitSdk.StartAuthRealName: the setting \"" + std::string(key) +
                             "\" is missing");
  return *value;
}

std::string_view Bool(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// Turns a nil facade into an error that names the operation: RequiredFacade("Login") throws
// "InitSdk.Login: zentharoSDKInstance is nil". InitSdk::Awake sets the instance, so operations
// that come through here have to run after it.
ZentharoSDK& InitSdk::RequiredFacade(std::string_view operation) {
  if (!zentharoSDKInstance)
    throw std::logic_error("InitSdk." + std::string(operation) + ": zentharoSDKInstance is nil");
  return *zentharoSDKInstance;
}

// Makes one member function from each DIRECT row; the AutoLogin row becomes InitSdk::AutoLogin(),
// which calls Direct with "autoLogin" and After. No comma stands after "when", so ZT_SDK_JAVA has
// to bring its own when a row has arguments and leave it out when there are none. Returning the
// call is valid for void results too.
#define ZT_INIT_SDK_DEFINE_DIRECT(name, java, result, when, ...)               \
  ZT_SDK_RESULT(result) InitSdk::name(ZT_SDK_PARAMS(__VA_ARGS__)) {            \
    return Direct<ZT_SDK_RESULT(result)>(java, when ZT_SDK_JAVA(__VA_ARGS__)); \
  }
// Before and After in the rows resolve to the constants above, so those must be declared ahead of
// this expansion.
ZT_INIT_SDK_DIRECT(ZT_INIT_SDK_DEFINE_DIRECT)
#undef ZT_INIT_SDK_DEFINE_DIRECT

#define ZT_INIT_SDK_DEFINE_FORWARD(name, facade, result, ...)       \
  ZT_SDK_RESULT(result) InitSdk::name(ZT_SDK_PARAMS(__VA_ARGS__)) { \
    return RequiredFacade(#name).facade(ZT_SDK_NAMES(__VA_ARGS__)); \
  }
ZT_INIT_SDK_FORWARDS(ZT_INIT_SDK_DEFINE_FORWARD)
#undef ZT_INIT_SDK_DEFINE_FORWARD

void InitSdk::InitBuglyInfo(const util::NullableText& userId, const util::NullableText& appVersion) {
  // Logged ahead of the call, so the line is there even if the Java method throws.
  Log("==================Bugly:InitBuglyInfo================");
  androidJavaObject.Call("initBuglyInfo", userId, appVersion);
}

void InitSdk::GetChannel() {
  // The match is a case-sensitive search anywhere in the stage's name. On other stages the
  // operation ends here, without a Java call or a log line.
  if (Hooks().gateStage().find("Flexion") == std::string::npos) return;
  androidJavaObject.Call("getChannel");
  Log(MethodLine("getChannel"));
}

// Does nothing while the facade is nil, whereas the operations that use RequiredFacade throw.
void InitSdk::JumpStore(const util::NullableText& packageName) {
  if (zentharoSDKInstance) zentharoSDKInstance->JumpStore(packageName);
}

void InitSdk::GetStorefrontInfo() {
  if (zentharoSDKInstance) zentharoSDKInstance->GetStorefrontInfo();
}

// The log line is written whether or not there is a facade; the request itself is skipped while it
// is nil.
void InitSdk::RequestIDFA() {
  Log("---------requestIDFA--------");
  if (zentharoSDKInstance) zentharoSDKInstance->requestIDFA();
}

// The begin events go out before the facade is asked to log in, and the end event once that call
// has returned. The end event carries no result, and an exception from the login call skips it.
void InitSdk::Login(const util::NullableText& channel) {
  AFEventAndFirebaseEvent(std::string("login_sdk_begin"), std::string(), std::string());
  // Adds a "login_process" record for the same step. The fields taken from the caller are empty
  // texts here, so what identifies it is the step name, the device id and the system.
  AFLoginEvent(std::string("login_sdk_begin"), std::string(), std::string(), std::string(), std::string(),
               std::string());
  RequiredFacade("Login").login(channel);
  AFEventAndFirebaseEvent(std::string("login_sdk_end"), std::string(), std::string());
}

void InitSdk::LoadAllSkuDetails(const util::NullableText& ids) {
  Log("=================LoadAllSkuDetails===================" + Stage);
  // Any stage whose name contains "BlueStack", in this spelling, takes the BlueStack query;
  // "bluestack" would not match. Both branches name LoadAllSkuDetails in the error for a nil
  // facade, since that is the operation the script called.
  if (Stage.find("BlueStack") != std::string::npos) {
    Log("=================LoadBlueStackSkuDetails===================" + util::Shown(ids));
    RequiredFacade("LoadAllSkuDetails").LoadBlueStackSkuDetails(ids);
  } else {
    RequiredFacade("LoadAllSkuDetails").loadAllSkuDetails(ids);
  }
}

void InitSdk::LoadSubscribeDetail(const util::NullableText& ids) {
  // The text says that the front end is fetching product information. It is written as a warning
  // and before the facade check, so it appears even when the facade is nil.
  platform::Console().LogWarning("前端拉取商品信息 ");
  RequiredFacade("LoadSubscribeDetail").loadSubscribeDetail(ids);
}

void InitSdk::AptoidePay(const util::NullableText& goodsId, const util::NullableText& cpOrderId,
                         const util::NullableText& serverId, const util::NullableText& roleId) {
  // CoinsPay takes server and role first, then goods and order, unlike this operation's own
  // parameters. All four have the same type, so the compiler would accept a wrong order.
  RequiredFacade("AptoidePay").CoinsPay(serverId, roleId, goodsId, cpOrderId);
}

// Checks run in order: address present, address https, key present, facade present. The facade is
// called only once all have passed. A bad setting gives a runtime_error, a nil facade a
// logic_error.
void InitSdk::StartAuthRealName(const util::NullableText& accId) {
  const std::string endpoint = Setting("PhoneVerifyUrl");
  if (!endpoint.starts_with("https://"))
    throw std::runtime_error(
        "InitSdk.StartAuthRealName: the setting \"PhoneVerifyUrl\" is not an https address");
  const std::string apiKey = Setting("PhoneVerifyApiKey");
  // The "?" is added here, so the configured address must not have a query of its own. Address and
  // key go in as configured; the account id is encoded, so "a&b" arrives as "a%26b" and stays one
  // parameter.
  RequiredFacade("StartAuthRealName")
      .StartAuthRealName(endpoint + "?api_key=" + apiKey +
                         "&copub_user_id&game_user_id=" + PercentEncoded(util::Shown(accId)));
}

void InitSdk::InitUnityAds(const util::NullableText& unityGameId, bool userConsent, bool testMode) {
  Log("=================InitUnityAds===================");
  Log("unityGameId: " + util::Shown(unityGameId));
  Log("userConsent: " + std::string(Bool(userConsent)));
  Log("testMode: " + std::string(Bool(testMode)));
  RequiredFacade("InitUnityAds").InitUnityAds(unityGameId, userConsent, testMode);
}

}  // namespace zt::sdk
