// Script bindings of Util's device members. GetLocalIP returns nil for IPv6 on a system without
// it; ScreenShot passes its UI object on untouched.
#include "util/device_bindings.hpp"

#include "lua/kit.hpp"
#include "util/device_util.hpp"

namespace zt::util {

// Registration only hands over function addresses; no device call or hook runs here. DeviceUtil
// looks up its hooks when a script calls a member, so this may run before the upper layers have
// installed theirs.
void RegisterDeviceBindings(lua_State* L) {
  // RegisterBundleOffsetBindings binds under the same two names, so a new member here must not
  // reuse one of its names, such as Escape or Offset. The strings are what scripts call: changing
  // one breaks its callers, whereas the C++ function behind it can be renamed freely. Names
  // differing only in case are different members.
  lua::ClassBinder<void>(L, "Zentharo", "Util")
      // device and build facts
      .Static("GetDevice", &DeviceUtil::GetDevice)
      .Static("GetDeviceId", &DeviceUtil::GetDeviceId)
      .Static("GetUdid", &DeviceUtil::GetUdid)
      .Static("GetDeviceMemory", &DeviceUtil::GetDeviceMemory)
      .Static("GetSystemInfoProcessorFrequency", &DeviceUtil::GetSystemInfoProcessorFrequency)
      .Static("GetProcessorCount", &DeviceUtil::GetProcessorCount)
      .Static("GetLocalLanguage", &DeviceUtil::GetLocalLanguage)
      .Static("GetCountry", &DeviceUtil::GetCountry)
      .Static("GetPlatformUrl", &DeviceUtil::GetPlatformUrl)
      .Static("GetDeviceOS", &DeviceUtil::GetDeviceOS)
      .Static("GetPlatformStr", &DeviceUtil::GetPlatformStr)
      .Static("IsEditor", &DeviceUtil::IsEditor)
      .Static("IsAndroid", &DeviceUtil::IsAndroid)
      .Static("IsWin", &DeviceUtil::IsWin)
      .Static("IsIos", &DeviceUtil::IsIos)
      .Static("GetLocalIP", &DeviceUtil::GetLocalIP)
      .Static("GetDeviceAdId", &DeviceUtil::GetDeviceAdId)
      // player settings
      .Static("GetPlayerData", &DeviceUtil::GetPlayerData)
      .Static("SetPlayerData", &DeviceUtil::SetPlayerData)
      .Static("CleanPlayerData", &DeviceUtil::CleanPlayerData)
      // services
      .Static("MonoGc", &DeviceUtil::MonoGc)
      .Static("ResourcesUnloadUnusedAssets", &DeviceUtil::ResourcesUnloadUnusedAssets)
      .Static("SetMultiTouchEnabled", &DeviceUtil::SetMultiTouchEnabled)
      .Static("ScreenShot", &DeviceUtil::ScreenShot)
      .Static("CloseSocket", &DeviceUtil::CloseSocket);
}

}  // namespace zt::util
