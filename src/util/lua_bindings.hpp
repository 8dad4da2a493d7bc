#pragma once
// Registers the utility library for scripts: Zentharo.Util.
#include <lua.hpp>

namespace zt::util {

void RegisterUtilBindings(lua_State* L);

}  // namespace zt::util
