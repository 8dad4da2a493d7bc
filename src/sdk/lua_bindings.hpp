#pragma once
// Registers the SDK for scripts: zentharosdk.ZentharoSDK (the facade), its listener type,
// Zentharo.ZentharoSDKEventHandler and Zentharo.InitSdk. Needs lua::RegisterEngineBindings first.
#include <lua.hpp>

namespace zt::sdk {

void RegisterSdkBindings(lua_State* L);
// Zentharo.NotifyMgr and Zentharo.InGameWebView; part of RegisterSdkBindings.
void RegisterDeviceServiceBindings(lua_State* L);

}  // namespace zt::sdk
