#pragma once
// Template builders of this folder: VirtualCamera (priority, and its lens: orthographicSize,
// fieldOfView, nearClipPlane, farClipPlane).
#include "platform/scene/component_builders.hpp"

namespace zt::platform {

void AddVcamComponentBuilders(ComponentBuilders& builders);

}  // namespace zt::platform
