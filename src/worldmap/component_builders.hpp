#pragma once
// The world map's components made from object templates:
//   ParticleNode  _count
//   LoadMap       width, height, and tileBaseList, sourceTexs (lists) and mapData as asset references
#include "platform/scene/component_builders.hpp"

namespace zt::worldmap {

void AddWorldmapComponentBuilders(platform::ComponentBuilders& builders);

}  // namespace zt::worldmap
