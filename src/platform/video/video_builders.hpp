#pragma once
// Template builders of this folder: VideoPlayer (clip (asset)).
#include "platform/scene/component_builders.hpp"

namespace zt::platform {

void AddVideoComponentBuilders(ComponentBuilders& builders);

}  // namespace zt::platform
