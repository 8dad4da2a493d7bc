#pragma once
// The Android end of the SDK facade: the current activity, taken once from the engine's player
// class, and one Java call per operation with the argument order and types the SDK declares (the
// rows of sdk_rows.hpp, under the bridge's names). Passwords, one-time codes, auth tokens, app
// secrets and keys travel as secret arguments, so they never appear in the trace.
#include "platform/java/java_object.hpp"
#include "sdk/sdk_rows.hpp"
#include "util/nullable_text.hpp"

namespace zt::sdk {

class ZentharoSDKListener;

class ZentharoUnitySupportAndroid {
 public:
  static ZentharoUnitySupportAndroid& getInstance();

  // The activity, taken at the first call that needs it (a failure to reach the player class is
  // raised and tried again next time); null when the player has none.
  const platform::JavaObject& ao();

  // "setUnityGameObjectName" with the name of the listener's scene object. A missing listener or
  // activity is logged as an engine error and nothing is called.
  void setListener(ZentharoSDKListener* listener);
  // null for a null or empty key, else the SDK's "getConfigValue"(key).
  util::NullableText getConfigValue(const util::NullableText& key);

#define ZT_SDK_DECLARE(imp, bridge, java, result, secrets, ...) \
  ZT_SDK_RESULT(result) bridge(ZT_SDK_PARAMS(__VA_ARGS__));
#define ZT_SDK_DECLARE_FORWARD(facade, imp, bridge, java, result, secrets, ...) \
  ZT_SDK_DECLARE(, bridge, , result, , __VA_ARGS__)
#define ZT_SDK_SKIP(...)
  ZT_SDK_ROWS(ZT_SDK_DECLARE_FORWARD, ZT_SDK_DECLARE, ZT_SDK_SKIP)
#undef ZT_SDK_DECLARE
#undef ZT_SDK_DECLARE_FORWARD
#undef ZT_SDK_SKIP

  // Tests only: the next call takes the activity again.
  void ForgetActivity() {
    taken_ = false;
  }

 private:
  ZentharoUnitySupportAndroid() = default;

  platform::JavaObject ao_;
  bool taken_ = false;
};

}  // namespace zt::sdk
