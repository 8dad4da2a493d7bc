#pragma once
// Script bindings of the camera and touch subsystem: Zentharo.EasyTouchListener and
// Engine.GestureRecognizer.
struct lua_State;

namespace zt::camera {

void RegisterCameraBindings(lua_State* L);

}  // namespace zt::camera
