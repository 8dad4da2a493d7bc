#pragma once
// The public face of the platform SDK. Each operation becomes the Java call (or, for init, the
// three calls) that the SDK's Android side declares, through ZentharoSDKImp and the Android bridge.
// Results arrive later as engine messages to the registered listener, not through these calls.
// A failed Java call (no such method, an exception on the Java side) reaches the caller.
#include <cstdint>
#include <memory>
#include <string_view>

#include "sdk/sdk_text.hpp"

namespace zt::sdk {

class ZentharoSDK {
 public:
  // login and bind channels
  static constexpr std::string_view FACEBOOK = "facebook";
  static constexpr std::string_view GOOGLE = "google";
  static constexpr std::string_view APPLE = "apple";
  static constexpr std::string_view LINE = "line";
  static constexpr std::string_view VK = "vk";
  static constexpr std::string_view GPG = "gpg";
  static constexpr std::string_view TOURIST = "tourist";
  static constexpr std::string_view GAMECENTER = "gamecenter";
  static constexpr std::string_view HUAWEI = "huawei";
  static constexpr std::string_view TWITTER = "twitter";
  // reward-ad load and play states
  static constexpr std::string_view LOADING = "loading";
  static constexpr std::string_view LOADED = "loaded";
  static constexpr std::string_view LOAD_FAILED = "load_failed";
  static constexpr std::string_view PLAY_CLOSE = "play_close";
  static constexpr std::string_view PLAY_END = "play_end";
  static constexpr std::string_view PLAY_FAILED = "play_failed";
  static constexpr std::string_view PLAY_SUCCESS = "play_success";
  // environments passed to init
  static constexpr std::string_view RELEASE = "Release";
  static constexpr std::string_view BETA = "Beta";
  static constexpr std::string_view FORMAL = "formal";
  static constexpr std::string_view ADVANCE = "advance";

  // Created on first use; lives for the process (a game restart keeps it).
  static std::shared_ptr<ZentharoSDK> getInstance();

  // "requestCountryCode"(country_code_operation), then "requestABServer"(operation), then
  // "requestInit"(platGameId, platChannel, enablePGS).
  void init(const NullableText& platGameId, const NullableText& platChannel, const NullableText& operation,
            const NullableText& country_code_operation, bool enablePGS);

  // account
  void BindEmail(const NullableText& account, const NullableText& email, const NullableText& password,
                 const NullableText& code);
  void loginByEmail(const NullableText& email, const NullableText& password);
  void updatePwdbyEmail(const NullableText& auth_token, const NullableText& password);

  // analytics: "trackEvent" with three texts, and with two
  void trackEvent(const NullableText& eventName, const NullableText& eventKey,
                  const NullableText& eventValue);
  void trackEventMoreAttribute(const NullableText& eventName, const NullableText& eventInfo);
  // "requestFireBaseEvent" with three texts, and with two
  void firebaseEvent(const NullableText& eventName, const NullableText& key, const NullableText& values);
  void firebaseEventMoreAttribute(const NullableText& eventName, const NullableText& jsonValues);
  void trackTTEvent(const NullableText& eventName, const NullableText& eventParams);
  void initDataSDK(const NullableText& baseUrl, const NullableText& secretId, const NullableText& appSecret,
                   const NullableText& aesKey, const NullableText& distinctId);

  // customer service
  void InitChatSDK(std::int32_t environmentType, const NullableText& publicKey, const NullableText& signKey);

  ZentharoSDK() = default;  // public for std::make_shared; use getInstance()
};

// Edition stubs of a China build: nothing in the framework calls them.
class ZentharoSDKChina {
 public:
  static std::shared_ptr<ZentharoSDKChina> getInstance();
};

class ZentharoSDKImpChina {
 public:
  static ZentharoSDKImpChina& getInstance();
};

}  // namespace zt::sdk
