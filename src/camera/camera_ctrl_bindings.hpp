#pragma once
// Script binding of the world-map camera: Zentharo.CameraCtrl.
struct lua_State;

namespace zt::camera {

// Needs the engine classes and Engine.BoxCollider, Engine.VirtualCamera and Engine.CameraBrain.
void RegisterCameraCtrlBindings(lua_State* L);

}  // namespace zt::camera
