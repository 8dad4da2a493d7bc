#pragma once
// The Android end of the SDK facade: the current activity, taken once from the engine's player
// class, and one Java call per operation with the argument order and types the SDK declares.
// Passwords, one-time codes, auth tokens, app secrets and keys travel as secret arguments, so they
// never appear in the trace.
#include <cstdint>
#include <string_view>

#include "platform/java/java_object.hpp"
#include "sdk/sdk_text.hpp"

namespace zt::sdk {

class ZentharoUnitySupportAndroid {
 public:
  // Created by the first call; a failure to reach the activity is raised and retried next time.
  static ZentharoUnitySupportAndroid& getInstance();

  const platform::JavaObject& ao() const { return ao_; }

  // set-up
  void setCountryCode(const NullableText& countryCode);
  void isTest(const NullableText& operation);
  void init(const NullableText& platGameId, const NullableText& platChannel, bool enablePGS);

  // account
  void bindEmail(const NullableText& account, const NullableText& email, const NullableText& password,
                 const NullableText& code);
  void loginByEmail(const NullableText& email, const NullableText& password);
  void updatePwd(const NullableText& authToken, const NullableText& password);

  // analytics
  void trackEvent(const NullableText& eventName, const NullableText& eventKey,
                  const NullableText& eventValue);
  void trackEventMoreAttribute(const NullableText& eventName, const NullableText& eventInfo);
  void firebaseEvent(const NullableText& eventName, const NullableText& key, const NullableText& values);
  void firebaseEventMoreAttribute(const NullableText& eventName, const NullableText& jsonValues);
  void trackTTEvent(const NullableText& eventName, const NullableText& eventParams);
  void initDataSDK(const NullableText& baseUrl, const NullableText& secretId, const NullableText& appSecret,
                   const NullableText& aesKey, const NullableText& distinctId);

  // customer service
  void initConfig(std::int32_t environmentType, const NullableText& publicKey, const NullableText& signKey);

 private:
  ZentharoUnitySupportAndroid();
  template <typename... A>
  void Call(std::string_view method, const A&... args) const {
    ao_.Call(method, args...);
  }

  platform::JavaObject ao_;
};

}  // namespace zt::sdk
