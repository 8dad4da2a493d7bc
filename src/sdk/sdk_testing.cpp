#include "sdk/sdk_testing.hpp"

#include "sdk/hooks.hpp"
#include "sdk/init_sdk.hpp"

namespace zt::sdk {

void ResetSdkState() {
  InitSdk::Stage = "Develop";
  InitSdk::LocalVersion.clear();
  InitSdk::PkgVersion.clear();
  InitSdk::zentharoSDKInstance.reset();
  RestoreDefaultHooks();
}

}  // namespace zt::sdk
