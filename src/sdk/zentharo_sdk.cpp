/*
 * Implements the public facade by passing calls to the ZentharoSDKImp singleton, which goes on to
 * the Android bridge. Most methods are generated from the shared rows near the end. The
 * hand-written ones exist where a call is split, reordered or needs a local answer first.
 */
#include "sdk/zentharo_sdk.hpp"

#include <array>

#include "platform/device/system_info.hpp"
#include "sdk/zentharo_sdk_imp.hpp"

namespace zt::sdk {
namespace {

ZentharoSDKImp& Imp() {
  return ZentharoSDKImp::getInstance();
}

// The engine's codes of ASTC 4x4, 5x5, 6x6, 8x8, 10x10 and 12x12.
constexpr std::array kAstcFormats{48, 49, 50, 51, 52, 53};

}  // namespace

// The static pointer keeps one reference of its own, so the object survives when callers drop
// theirs.
std::shared_ptr<ZentharoSDK> ZentharoSDK::getInstance() {
  static const std::shared_ptr<ZentharoSDK> instance = std::make_shared<ZentharoSDK>();
  return instance;
}

void ZentharoSDK::init(const util::NullableText& platGameId, const util::NullableText& platChannel,
                       const util::NullableText& operation, const util::NullableText& country_code_operation,
                       bool enablePGS) {
  // The SDK reads the country and the environment while it initialises, so they go first.
  Imp().setCountryCode(country_code_operation);
  Imp().setTest(operation);
  Imp().init(platGameId, platChannel, enablePGS);
}

void ZentharoSDK::setListener(ZentharoSDKListener* listener) {
  Imp().setListener(listener);
}

void ZentharoSDK::checkDeviceSupportASTC() {
  Imp().ISSupportASTC(ISSupportASTC());
}

// With 48 and 49 supported but 50 missing, the result is false and 51 to 53 are not asked.
bool ZentharoSDK::ISSupportASTC() {
  for (int format : kAstcFormats)
    if (!platform::SystemInfo::SupportsTextureFormat(format)) return false;
  return true;
}

// goodsId moves from first to last. All four parameters share one type, so the compiler would not
// notice a swap.
void ZentharoSDK::iptCoinsPay(const util::NullableText& goodsId, const util::NullableText& cpOrderId,
                              const util::NullableText& serverId, const util::NullableText& roleId) {
  Imp().iptCoinsPay(cpOrderId, serverId, roleId, goodsId);
}

// One parameter list yields both the signature and the forwarded names, so order and types cannot
// drift apart.
#define ZT_SDK_DEFINE(facade, imp, bridge, java, result, secrets, ...)    \
  ZT_SDK_RESULT(result) ZentharoSDK::facade(ZT_SDK_PARAMS(__VA_ARGS__)) { \
    return Imp().imp(ZT_SDK_NAMES(__VA_ARGS__));                          \
  }
#define ZT_SDK_DEFINE_NOOP(facade, imp, result, constant, ...) \
  ZT_SDK_DEFINE(facade, imp, , , result, , __VA_ARGS__)
// Rows of the second kind carry no facade name, so they produce nothing here.
#define ZT_SDK_SKIP(...)
ZT_SDK_ROWS(ZT_SDK_DEFINE, ZT_SDK_SKIP, ZT_SDK_DEFINE_NOOP)

std::shared_ptr<ZentharoSDKChina> ZentharoSDKChina::getInstance() {
  static const std::shared_ptr<ZentharoSDKChina> instance = std::make_shared<ZentharoSDKChina>();
  return instance;
}

ZentharoSDKImpChina& ZentharoSDKImpChina::getInstance() {
  static ZentharoSDKImpChina instance;
  return instance;
}

}  // namespace zt::sdk
