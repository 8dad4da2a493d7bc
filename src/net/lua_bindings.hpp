#pragma once
#include <lua.hpp>

namespace zt::net {

// Zentharo.ByteBuffer, Zentharo.NetworkManager, Zentharo.BypassCertificate, Zentharo.ConnEvent.
void RegisterNetBindings(lua_State* L);

}  // namespace zt::net
