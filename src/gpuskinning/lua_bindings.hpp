#pragma once
// Script bindings of GPU skinning: Zentharo.GpuSkinPlayer, Zentharo.GpuSkinPlayerMono,
// Zentharo.GpuSkinPlayerJoint and the enumerations Zentharo.GpuSkinWrapMode and
// Zentharo.GPUSKinningCullingMode.
struct lua_State;

namespace zt::gpuskinning {

void RegisterGpuSkinningBindings(lua_State* L);

}  // namespace zt::gpuskinning
