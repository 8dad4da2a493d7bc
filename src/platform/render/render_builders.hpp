#pragma once
// Template builders of this folder: ParticleSystemRenderer (sharedMaterial, a material asset).
#include "platform/scene/component_builders.hpp"

namespace zt::platform {

void AddRenderComponentBuilders(ComponentBuilders& builders);

}  // namespace zt::platform
