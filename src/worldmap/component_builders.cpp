/*
 * Registers a builder for each of two world map components under its type name. A builder creates
 * the component, fills its members from the stored fields and passes ownership to the caller.
 */
#include "worldmap/component_builders.hpp"

#include <memory>

#include "worldmap/load_map.hpp"
#include "worldmap/particle_node.hpp"

namespace zt::worldmap {

void AddWorldmapComponentBuilders(platform::ComponentBuilders& builders) {
  builders.Add("ParticleNode",
               [](const platform::ComponentFields& f) -> std::unique_ptr<platform::Component> {
                 // The declared return type lets the derived pointer convert to the base one that
                 // the builders share.
                 auto node = std::make_unique<ParticleNode>();
                 f.Read("_count", node->_count);
                 return node;
               });
  builders.Add("LoadMap", [](const platform::ComponentFields& f) -> std::unique_ptr<platform::Component> {
    auto load = std::make_unique<LoadMap>();
    f.Read("width", load->width);
    f.Read("height", load->height);
    // The two lists are read with ReadAssets, the single map asset with ReadAsset.
    f.ReadAssets("tileBaseList", load->tileBaseList);
    f.ReadAssets("sourceTexs", load->sourceTexs);
    f.ReadAsset("mapData", load->mapData);
    return load;
  });
}

}  // namespace zt::worldmap
