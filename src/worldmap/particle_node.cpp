/*
 * Awake gathers the particle systems that Play starts, so Play does nothing before it.
 */
#include "worldmap/particle_node.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/scene/components_in_children.hpp"

namespace zt::worldmap {

void ParticleNode::Awake() {
  _particleList = platform::ComponentsInChildren<platform::ParticleSystem>(Owner(), false);
  RegisterOperation("Play", [this] { Play(); });
}

void ParticleNode::Play() {
  // Negative counts are raised to 0 before the cast, which would otherwise make them huge.
  const auto count = std::min(static_cast<std::size_t>(std::max(_count, 0)), _particleList.size());
  for (std::size_t i = 0; i < count; ++i)
    if (const auto& system = _particleList[i]) system->Play();
}

}  // namespace zt::worldmap
