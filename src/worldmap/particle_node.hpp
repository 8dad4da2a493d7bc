#pragma once
// An effect object's particle systems, collected when it wakes, started a configured number at a
// time by Play (also a named operation, for event bindings and messages).
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/scene/particle_system.hpp"

namespace zt::worldmap {

class ParticleNode final : public platform::Component {
 public:
  std::string TypeName() const override { return "ParticleNode"; }
  void Awake() override;

  // Starts the first _count systems found (never more than were found; none for a count below
  // one), each without the systems below it.
  void Play();

  std::vector<platform::Handle<platform::ParticleSystem>> _particleList;
  int _count = 0;
};

}  // namespace zt::worldmap
