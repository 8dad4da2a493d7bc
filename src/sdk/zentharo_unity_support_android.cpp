/*
 * Turns each SDK operation into one Java method call on the stored activity, through the Call()
 * template. The Java method is picked by the quoted name together with the arguments, so a changed
 * name, order, count or type here asks for a different method on the Java side. Arguments that
 * must stay out of the trace go through Secret() first; the rest are passed as they are. Results
 * are not returned and exceptions are not caught.
 */
#include "sdk/zentharo_unity_support_android.hpp"

#include <string>

#include "platform/java/android_player.hpp"

namespace zt::sdk {
namespace {

// A secret argument that may still be a null text.
platform::JavaArg Secret(const NullableText& text) {
  // Built from the NullableText itself, so marking a null text does not turn it into an empty one.
  platform::JavaArg arg(text);
  arg.secret = true;
  return arg;
}

}  // namespace

// If the constructor throws, C++ leaves the static uninitialised, and the next call runs the
// constructor again.
ZentharoUnitySupportAndroid& ZentharoUnitySupportAndroid::getInstance() {
  static ZentharoUnitySupportAndroid instance;
  return instance;
}

// The activity is read once, here; if the player class later points currentActivity at another
// object, ao_ still refers to this one.
ZentharoUnitySupportAndroid::ZentharoUnitySupportAndroid()
    : ao_(platform::JavaClass(std::string(platform::kUnityPlayerClass))
              .GetStatic<platform::JavaObject>("currentActivity")) {}

void ZentharoUnitySupportAndroid::setCountryCode(const NullableText& countryCode) {
  Call("requestCountryCode", countryCode);
}

void ZentharoUnitySupportAndroid::isTest(const NullableText& operation) {
  Call("requestABServer", operation);
}

void ZentharoUnitySupportAndroid::init(const NullableText& platGameId, const NullableText& platChannel,
                                       bool enablePGS) {
  Call("requestInit", platGameId, platChannel, enablePGS);
}

void ZentharoUnitySupportAndroid::bindEmail(const NullableText& account, const NullableText& email,
                                            const NullableText& password, const NullableText& code) {
  Call("bindEmail", account, email, Secret(password), Secret(code));
}

void ZentharoUnitySupportAndroid::loginByEmail(const NullableText& email, const NullableText& password) {
  Call("requestEmailLogin", email, Secret(password));
}

// Neither argument may show in the trace, so both are wrapped.
void ZentharoUnitySupportAndroid::updatePwd(const NullableText& authToken, const NullableText& password) {
  Call("requestUpdatePwd", Secret(authToken), Secret(password));
}

void ZentharoUnitySupportAndroid::trackEvent(const NullableText& eventName, const NullableText& eventKey,
                                             const NullableText& eventValue) {
  Call("trackEvent", eventName, eventKey, eventValue);
}

void ZentharoUnitySupportAndroid::trackEventMoreAttribute(const NullableText& eventName,
                                                          const NullableText& eventInfo) {
  Call("trackEvent", eventName, eventInfo);
}

void ZentharoUnitySupportAndroid::firebaseEvent(const NullableText& eventName, const NullableText& key,
                                                const NullableText& values) {
  Call("requestFireBaseEvent", eventName, key, values);
}

// Same Java name as firebaseEvent; the two-text form is chosen by the arguments alone, so adding a
// third text here would select the other overload.
void ZentharoUnitySupportAndroid::firebaseEventMoreAttribute(const NullableText& eventName,
                                                             const NullableText& jsonValues) {
  Call("requestFireBaseEvent", eventName, jsonValues);
}

void ZentharoUnitySupportAndroid::trackTTEvent(const NullableText& eventName,
                                               const NullableText& eventParams) {
  Call("zentTrackTTEvent", eventName, eventParams);
}

void ZentharoUnitySupportAndroid::initDataSDK(const NullableText& baseUrl, const NullableText& secretId,
                                              const NullableText& appSecret, const NullableText& aesKey,
                                              const NullableText& distinctId) {
  // Java names are case-sensitive: this one ends in Sdk, unlike the C++ method.
  Call("initDataSdk", baseUrl, secretId, Secret(appSecret), Secret(aesKey), distinctId);
}

void ZentharoUnitySupportAndroid::initConfig(std::int32_t environmentType, const NullableText& publicKey,
                                             const NullableText& signKey) {
  Call("initConfig", environmentType, publicKey, Secret(signKey));
}

}  // namespace zt::sdk
