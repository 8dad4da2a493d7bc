#pragma once
// Template builders of this folder: AudioSource (clip (asset), loop, volume, mute).
#include "platform/scene/component_builders.hpp"

namespace zt::platform {

void AddAudioComponentBuilders(ComponentBuilders& builders);

}  // namespace zt::platform
