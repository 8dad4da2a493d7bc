#pragma once
// Template builders of this folder: BoxCollider (center [x, y, z], size [x, y, z]) and
// BoxCollider2D (offset [x, y], size [x, y]).
#include "platform/scene/component_builders.hpp"

namespace zt::platform {

void AddPhysicsComponentBuilders(ComponentBuilders& builders);

}  // namespace zt::platform
