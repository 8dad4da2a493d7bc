#pragma once
// Template builders of this folder: BoxCollider (center [x, y, z], size [x, y, z]),
// BoxCollider2D (offset [x, y], size [x, y]) and SphereCollider (center [x, y, z], radius).
#include "platform/scene/component_builders.hpp"

namespace zt::platform {

void AddPhysicsComponentBuilders(ComponentBuilders& builders);

}  // namespace zt::platform
