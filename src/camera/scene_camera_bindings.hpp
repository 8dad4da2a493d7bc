#pragma once
// Script bindings of the scene camera pieces under Game.GameCamera: CameraController and
// CameraCopy.
struct lua_State;

namespace zt::camera {

void RegisterSceneCameraBindings(lua_State* L);

}  // namespace zt::camera
