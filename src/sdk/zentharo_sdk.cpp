/*
 * Passes each SDK operation straight to the one ZentharoSDKImp, keeping the argument order and
 * null texts as they came. Several operations change name on the way, so follow a call by its
 * target and not by its own name. No state is kept here beyond the singletons, and no exception is
 * caught, so a failure below surfaces at the caller. init() is the one operation that makes more
 * than one call, and there the order matters.
 */
#include "sdk/zentharo_sdk.hpp"

#include "sdk/zentharo_sdk_imp.hpp"

namespace zt::sdk {
namespace {

// Fetched for each call instead of being stored, so the layer below is built by the first
// operation and not by getInstance().
ZentharoSDKImp& Imp() {
  return ZentharoSDKImp::getInstance();
}

}  // namespace

// The static initialiser runs once even when threads race for the first call; callers get a
// shared_ptr copy, and the static one keeps the object alive after they drop theirs.
std::shared_ptr<ZentharoSDK> ZentharoSDK::getInstance() {
  static const std::shared_ptr<ZentharoSDK> instance = std::make_shared<ZentharoSDK>();
  return instance;
}

void ZentharoSDK::init(const NullableText& platGameId, const NullableText& platChannel,
                       const NullableText& operation, const NullableText& country_code_operation,
                       bool enablePGS) {
  // The SDK reads the country and the environment while it initialises, so they go first.
  Imp().setCountryCode(country_code_operation);
  // operation is handed on as text and not reduced to a flag, despite the name setTest.
  Imp().setTest(operation);
  // Reached only when both calls above returned; if one throws, the later ones are not made.
  Imp().init(platGameId, platChannel, enablePGS);
}

void ZentharoSDK::BindEmail(const NullableText& account, const NullableText& email,
                            const NullableText& password, const NullableText& code) {
  Imp().bindEmail(account, email, password, code);
}

void ZentharoSDK::loginByEmail(const NullableText& email, const NullableText& password) {
  Imp().loginByEmail(email, password);
}

void ZentharoSDK::updatePwdbyEmail(const NullableText& auth_token, const NullableText& password) {
  Imp().updatePwd(auth_token, password);
}

void ZentharoSDK::trackEvent(const NullableText& eventName, const NullableText& eventKey,
                             const NullableText& eventValue) {
  Imp().trackEvent(eventName, eventKey, eventValue);
}

void ZentharoSDK::trackEventMoreAttribute(const NullableText& eventName, const NullableText& eventInfo) {
  Imp().trackEventMoreAttribute(eventName, eventInfo);
}

void ZentharoSDK::firebaseEvent(const NullableText& eventName, const NullableText& key,
                                const NullableText& values) {
  Imp().firebaseEvent(eventName, key, values);
}

void ZentharoSDK::firebaseEventMoreAttribute(const NullableText& eventName, const NullableText& jsonValues) {
  Imp().firebaseEventMoreAttribute(eventName, jsonValues);
}

void ZentharoSDK::trackTTEvent(const NullableText& eventName, const NullableText& eventParams) {
  Imp().trackTTEvent(eventName, eventParams);
}

void ZentharoSDK::initDataSDK(const NullableText& baseUrl, const NullableText& secretId,
                              const NullableText& appSecret, const NullableText& aesKey,
                              const NullableText& distinctId) {
  Imp().initDataSDK(baseUrl, secretId, appSecret, aesKey, distinctId);
}

// Goes to initConfig, so the chat set-up is found under that name in the two layers below.
void ZentharoSDK::InitChatSDK(std::int32_t environmentType, const NullableText& publicKey,
                              const NullableText& signKey) {
  Imp().initConfig(environmentType, publicKey, signKey);
}

std::shared_ptr<ZentharoSDKChina> ZentharoSDKChina::getInstance() {
  static const std::shared_ptr<ZentharoSDKChina> instance = std::make_shared<ZentharoSDKChina>();
  return instance;
}

ZentharoSDKImpChina& ZentharoSDKImpChina::getInstance() {
  static ZentharoSDKImpChina instance;
  return instance;
}

}  // namespace zt::sdk
