/*
 * Carries SDK operations over to Java as method calls on the current Android activity. Every call
 * goes through ao(), which fetches the activity on first use and keeps it in the singleton. Most
 * methods are generated from the shared rows; setListener and getConfigValue are written out
 * because they check their input first.
 */
#include "sdk/zentharo_unity_support_android.hpp"

#include <string>

#include "platform/core/log_console.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/java/android_player.hpp"
#include "sdk/zentharo_sdk_listener.hpp"

namespace zt::sdk {

ZentharoUnitySupportAndroid& ZentharoUnitySupportAndroid::getInstance() {
  static ZentharoUnitySupportAndroid instance;
  return instance;
}

const platform::JavaObject& ZentharoUnitySupportAndroid::ao() {
  // The flag, not the object, records the fetch, so a null activity is also kept until
  // ForgetActivity clears the flag.
  if (!taken_) {
    ao_ = platform::JavaClass(std::string(platform::kUnityPlayerClass))
              .GetStatic<platform::JavaObject>("currentActivity");
    // Set last, so an exception from the fetch leaves it false.
    taken_ = true;
  }
  return ao_;
}

void ZentharoUnitySupportAndroid::setListener(ZentharoSDKListener* listener) {
  if (!listener) {
    platform::Console().LogError("set ZentharoSDKListener error, listener is null");
    return;
  }
  // The name is read once, at registration; this code does not pass on a later rename.
  const std::string name = listener->Owner().Name();
  platform::Console().Log("gameObject is " + name);
  if (ao().IsNull()) {
    platform::Console().LogError("setListener error, current activity is null");
    return;
  }
  ao().Call("setUnityGameObjectName", name);
}

util::NullableText ZentharoUnitySupportAndroid::getConfigValue(const util::NullableText& key) {
  if (util::IsNullOrEmpty(key)) return std::nullopt;
  return ao().Call<util::NullableText>("getConfigValue", key);
}

// The using-declaration lets a row's secrets column write Secrets unqualified.
#define ZT_SDK_DEFINE(imp, bridge, java, result, secrets, ...)                                  \
  ZT_SDK_RESULT(result) ZentharoUnitySupportAndroid::bridge(ZT_SDK_PARAMS(__VA_ARGS__)) {       \
    using kind::Secrets;                                                                        \
    return kind::CallJava<ZT_SDK_RESULT(result)>(ao(), java, secrets ZT_SDK_JAVA(__VA_ARGS__)); \
  }
#define ZT_SDK_DEFINE_FORWARD(facade, imp, bridge, java, result, secrets, ...) \
  ZT_SDK_DEFINE(imp, bridge, java, result, secrets, __VA_ARGS__)
// No-op rows need no bridge method, because the layer above answers them itself.
#define ZT_SDK_SKIP(...)
ZT_SDK_ROWS(ZT_SDK_DEFINE_FORWARD, ZT_SDK_DEFINE, ZT_SDK_SKIP)

}  // namespace zt::sdk
