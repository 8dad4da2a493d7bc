#pragma once
// The public face of the platform SDK. Each operation becomes the Java call (or, for init, the
// three calls) that the SDK's Android side declares, through ZentharoSDKImp and the Android bridge;
// the plain forwards come from the rows of sdk_rows.hpp.
// Results arrive later as engine messages to the registered listener, not through these calls.
// A failed Java call (no such method, an exception on the Java side) reaches the caller.
#include <cstdint>
#include <memory>
#include <string_view>

#include "sdk/sdk_rows.hpp"
#include "util/nullable_text.hpp"

namespace zt::sdk {

class ZentharoSDKListener;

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
  void init(const util::NullableText& platGameId, const util::NullableText& platChannel,
            const util::NullableText& operation, const util::NullableText& country_code_operation,
            bool enablePGS);
  // Tells the SDK the scene object its result messages go to. Errors are logged, not raised.
  void setListener(ZentharoSDKListener* listener);
  // "supportASTC" with the local check below.
  void checkDeviceSupportASTC();
  // Whether the graphics device takes the ASTC formats 4x4 to 12x12, asked in that order; the
  // first one missing ends the check.
  bool ISSupportASTC();
  // "iptCoinsPay"(cpOrderId, serverId, roleId, goodsId): the one operation whose Java order differs.
  void iptCoinsPay(const util::NullableText& goodsId, const util::NullableText& cpOrderId,
                   const util::NullableText& serverId, const util::NullableText& roleId);

#define ZT_SDK_DECLARE(facade, imp, bridge, java, result, secrets, ...) \
  ZT_SDK_RESULT(result) facade(ZT_SDK_PARAMS(__VA_ARGS__));
#define ZT_SDK_DECLARE_NOOP(facade, imp, result, constant, ...) \
  ZT_SDK_DECLARE(facade, , , , result, , __VA_ARGS__)
#define ZT_SDK_SKIP(...)
  ZT_SDK_ROWS(ZT_SDK_DECLARE, ZT_SDK_SKIP, ZT_SDK_DECLARE_NOOP)
#undef ZT_SDK_DECLARE
#undef ZT_SDK_DECLARE_NOOP
#undef ZT_SDK_SKIP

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
