#pragma once
// Zentharo.ParticleNode for scripts; the map authoring types are bound to nothing.
struct lua_State;

namespace zt::worldmap {

void RegisterWorldmapBindings(lua_State* L);

}  // namespace zt::worldmap
