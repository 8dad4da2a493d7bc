#pragma once
// Registers the SDK for scripts: zentharosdk.ZentharoSDK (the facade) and Zentharo.InitSdk.
#include <lua.hpp>

namespace zt::sdk {

void RegisterSdkBindings(lua_State* L);

}  // namespace zt::sdk
