#pragma once
// Object templates carry the player component and its joints with their editor-set fields:
//   GpuSkinPlayerMono   anim (a data asset), mesh, mtrl, shadowMtrl, textureRawData (a text asset),
//                       animPath, meshPath, mtrlPath, defaultPlayingClipIndex, rootMotionEnabled,
//                       lodEnabled, cullingMode (0 to 2)
//   GpuSkinPlayerJoint  boneIndex, boneGUID
#include "platform/scene/component_builders.hpp"

namespace zt::gpuskinning {

void AddGpuSkinningComponentBuilders(platform::ComponentBuilders& builders);

}  // namespace zt::gpuskinning
