/*
 * Generates the middle layer between the facade and the Android bridge. Forwarding rows call the
 * bridge and return its result, while no-op rows answer on the spot without reaching Java.
 */
#include "sdk/zentharo_sdk_imp.hpp"

#include "sdk/zentharo_unity_support_android.hpp"

namespace zt::sdk {
namespace {

ZentharoUnitySupportAndroid& Android() {
  return ZentharoUnitySupportAndroid::getInstance();
}

}  // namespace

ZentharoSDKImp& ZentharoSDKImp::getInstance() {
  static ZentharoSDKImp instance;
  return instance;
}

void ZentharoSDKImp::setListener(ZentharoSDKListener* listener) {
  Android().setListener(listener);
}

// The method is defined under the row's imp name but calls its bridge name, and the two may
// differ.
#define ZT_SDK_DEFINE(imp, bridge, java, result, secrets, ...)            \
  ZT_SDK_RESULT(result) ZentharoSDKImp::imp(ZT_SDK_PARAMS(__VA_ARGS__)) { \
    return Android().bridge(ZT_SDK_NAMES(__VA_ARGS__));                   \
  }
#define ZT_SDK_DEFINE_FORWARD(facade, imp, bridge, java, result, secrets, ...) \
  ZT_SDK_DEFINE(imp, bridge, java, result, secrets, __VA_ARGS__)
// The arguments are ignored; an empty constant leaves a bare return, which fits a void result.
#define ZT_SDK_DEFINE_NOOP(facade, imp, result, constant, ...)            \
  ZT_SDK_RESULT(result) ZentharoSDKImp::imp(ZT_SDK_PARAMS(__VA_ARGS__)) { \
    return constant;                                                      \
  }
ZT_SDK_ROWS(ZT_SDK_DEFINE_FORWARD, ZT_SDK_DEFINE, ZT_SDK_DEFINE_NOOP)

}  // namespace zt::sdk
