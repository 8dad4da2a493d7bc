/*
 * Puts the static fields of InitSdk and ZentharoSDKEventHandler back to their starting values, GMS
 * counted as present, restores the hooks, and makes the bridge drop its activity.
 */
#include "sdk/sdk_testing.hpp"

#include "sdk/hooks.hpp"
#include "sdk/init_sdk.hpp"
#include "sdk/sdk_event_handler.hpp"
#include "sdk/zentharo_unity_support_android.hpp"

namespace zt::sdk {

void ResetSdkState() {
  InitSdk::Stage = "Develop";
  InitSdk::LocalVersion.clear();
  InitSdk::PkgVersion.clear();
  InitSdk::zentharoSDKInstance.reset();
  InitSdk::storeChannel.clear();
  ZentharoSDKEventHandler::token.clear();
  ZentharoSDKEventHandler::hasGMS = true;
  RestoreDefaultHooks();
  ZentharoUnitySupportAndroid::getInstance().ForgetActivity();
}

}  // namespace zt::sdk
