/*
 * Declares the layer that ZentharoSDK calls and that has the platform work done below it. Texts
 * are taken as NullableText by const reference, so a null stays distinct from an empty text down
 * to the Java call. The set-up calls belong in the order setCountryCode, setTest, init, which
 * ZentharoSDK::init follows.
 */
#pragma once
// The SDK's implementation layer: each operation forwards to the Android bridge (the build targets
// Android; the iOS-only operations have no body there).
#include <cstdint>

#include "sdk/sdk_text.hpp"

namespace zt::sdk {

class ZentharoSDKImp {
 public:
  static ZentharoSDKImp& getInstance();

  void setCountryCode(const NullableText& countryCode);
  void setTest(const NullableText& operation);
  void init(const NullableText& platGameId, const NullableText& platChannel, bool enablePGS);

  void bindEmail(const NullableText& account, const NullableText& email, const NullableText& password,
                 const NullableText& code);
  void loginByEmail(const NullableText& email, const NullableText& password);
  void updatePwd(const NullableText& authToken, const NullableText& password);

  void trackEvent(const NullableText& eventName, const NullableText& eventKey,
                  const NullableText& eventValue);
  void trackEventMoreAttribute(const NullableText& eventName, const NullableText& eventInfo);
  void firebaseEvent(const NullableText& eventName, const NullableText& key, const NullableText& values);
  void firebaseEventMoreAttribute(const NullableText& eventName, const NullableText& jsonValues);
  void trackTTEvent(const NullableText& eventName, const NullableText& eventParams);
  void initDataSDK(const NullableText& baseUrl, const NullableText& secretId, const NullableText& appSecret,
                   const NullableText& aesKey, const NullableText& distinctId);

  // environmentType travels as the plain 32-bit number given; no range is checked in this layer or
  // the bridge.
  void initConfig(std::int32_t environmentType, const NullableText& publicKey, const NullableText& signKey);

 private:
  // Private, so callers go through getInstance() and cannot construct a second object themselves.
  ZentharoSDKImp() = default;
};

}  // namespace zt::sdk
