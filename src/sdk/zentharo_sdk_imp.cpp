/*
 * Stands between the public SDK class and the Android bridge: each operation makes one bridge call
 * with the same arguments in the same order. The first such call builds the bridge, which takes
 * hold of the current activity at that moment, so creating this singleton alone touches no Java.
 * Nothing is checked, changed or caught on the way, which leaves null texts intact and lets a
 * bridge failure reach the caller.
 */
#include "sdk/zentharo_sdk_imp.hpp"

#include "sdk/zentharo_unity_support_android.hpp"

namespace zt::sdk {
namespace {

// Looked up for each call rather than cached, so if building the bridge threw, the next operation
// tries again.
ZentharoUnitySupportAndroid& Android() {
  return ZentharoUnitySupportAndroid::getInstance();
}

}  // namespace

ZentharoSDKImp& ZentharoSDKImp::getInstance() {
  static ZentharoSDKImp instance;
  return instance;
}

void ZentharoSDKImp::setCountryCode(const NullableText& countryCode) {
  Android().setCountryCode(countryCode);
}

// Not a switch: the text goes on unchanged to isTest(), which sends it to Java as text too.
void ZentharoSDKImp::setTest(const NullableText& operation) {
  Android().isTest(operation);
}

void ZentharoSDKImp::init(const NullableText& platGameId, const NullableText& platChannel, bool enablePGS) {
  Android().init(platGameId, platChannel, enablePGS);
}

void ZentharoSDKImp::bindEmail(const NullableText& account, const NullableText& email,
                               const NullableText& password, const NullableText& code) {
  Android().bindEmail(account, email, password, code);
}

void ZentharoSDKImp::loginByEmail(const NullableText& email, const NullableText& password) {
  Android().loginByEmail(email, password);
}

void ZentharoSDKImp::updatePwd(const NullableText& authToken, const NullableText& password) {
  Android().updatePwd(authToken, password);
}

void ZentharoSDKImp::trackEvent(const NullableText& eventName, const NullableText& eventKey,
                                const NullableText& eventValue) {
  Android().trackEvent(eventName, eventKey, eventValue);
}

// Differs from trackEvent below this layer only by argument count: both end in the Java method
// trackEvent, with two texts here and three there.
void ZentharoSDKImp::trackEventMoreAttribute(const NullableText& eventName, const NullableText& eventInfo) {
  Android().trackEventMoreAttribute(eventName, eventInfo);
}

void ZentharoSDKImp::firebaseEvent(const NullableText& eventName, const NullableText& key,
                                   const NullableText& values) {
  Android().firebaseEvent(eventName, key, values);
}

void ZentharoSDKImp::firebaseEventMoreAttribute(const NullableText& eventName,
                                                const NullableText& jsonValues) {
  Android().firebaseEventMoreAttribute(eventName, jsonValues);
}

void ZentharoSDKImp::trackTTEvent(const NullableText& eventName, const NullableText& eventParams) {
  Android().trackTTEvent(eventName, eventParams);
}

void ZentharoSDKImp::initDataSDK(const NullableText& baseUrl, const NullableText& secretId,
                                 const NullableText& appSecret, const NullableText& aesKey,
                                 const NullableText& distinctId) {
  Android().initDataSDK(baseUrl, secretId, appSecret, aesKey, distinctId);
}

void ZentharoSDKImp::initConfig(std::int32_t environmentType, const NullableText& publicKey,
                                const NullableText& signKey) {
  Android().initConfig(environmentType, publicKey, signKey);
}

}  // namespace zt::sdk
