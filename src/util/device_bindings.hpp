#pragma once
// Registers Util's device, settings and service members on Zentharo.Util.
#include <lua.hpp>

namespace zt::util {

void RegisterDeviceBindings(lua_State* L);

}  // namespace zt::util
