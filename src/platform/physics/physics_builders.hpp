#pragma once
// Template builders of this folder: BoxCollider (center [x, y, z], size [x, y, z]).
#include "platform/scene/component_builders.hpp"

namespace zt::platform {

void AddPhysicsComponentBuilders(ComponentBuilders& builders);

}  // namespace zt::platform
