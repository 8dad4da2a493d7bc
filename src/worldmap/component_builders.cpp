#include "worldmap/component_builders.hpp"

#include <memory>

#include "worldmap/particle_node.hpp"

namespace zt::worldmap {

void AddWorldmapComponentBuilders(platform::ComponentBuilders& builders) {
  builders.Add("ParticleNode",
               [](const platform::ComponentFields& f) -> std::unique_ptr<platform::Component> {
                 auto node = std::make_unique<ParticleNode>();
                 f.Read("_count", node->_count);
                 return node;
               });
}

}  // namespace zt::worldmap
