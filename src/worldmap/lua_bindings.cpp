/*
 * Binds ParticleNode for Lua as a platform component, with Play as the one method added here.
 */
#include "worldmap/lua_bindings.hpp"

#include "lua/kit.hpp"
#include "worldmap/particle_node.hpp"

namespace zt::worldmap {

void RegisterWorldmapBindings(lua_State* L) {
  lua::ClassBinder<ParticleNode>(L, "Zentharo", "ParticleNode")
      .Base<platform::Component>()
      .Method("Play", &ParticleNode::Play);
}

}  // namespace zt::worldmap
