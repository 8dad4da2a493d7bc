/*
 * Exposes the scene camera classes and the 2D box collider to Lua. RegisterSceneCameraBindings is
 * the way in and leaves the long controller binding to a helper of its own. The quoted names are
 * what scripts write, so a C++ member can be renamed without breaking scripts as long as its
 * string stays.
 */
#include "camera/scene_camera_bindings.hpp"

#include <tuple>

#include "camera/camera_controller.hpp"
#include "camera/camera_copy.hpp"
#include "camera/gesture_value.hpp"
#include "lua/kit.hpp"

namespace zt::camera {

namespace {

void RegisterCameraController(lua_State* L) {
  using C = CameraController;
  // The binder outlives the chain below so that the events can be added to the same class
  // afterwards.
  lua::ClassBinder<C> binder(L, "Game.GameCamera", "CameraController");
  // RayCastGround goes through a lambda because it hands back two results. The tuple constructor
  // takes pos by reference and copies it only after the call has returned, so whatever the call
  // writes into pos reaches the script.
  binder.Base<platform::Component>()
      .Property("mCamera", &C::mCamera)
      .Property("vCamera", &C::vCamera)
      .Property("ZoomSpeed", &C::ZoomSpeed)
      .Property("MinZoomSize", &C::MinZoomSize)
      .Property("MaxZoomSize", &C::MaxZoomSize)
      .Property("mCameraCollider", &C::mCameraCollider)
      .Property("Transform", &C::Transform)
      .Property("IsMoving", &C::IsMoving)
      .Property("Target", &C::Target)
      .Property("DragCameraMoveVector", &C::DragCameraMoveVector)
      .Property("ScreenRatio", &C::ScreenRatio)
      .Property("IsPinching", &C::IsPinching)
      .Property("IsSmoothingEnabled", &C::IsSmoothingEnabled)
      .Property("IsDragging", &C::IsDragging)
      .Method("InitCameraSize", &C::InitCameraSize)
      .Method("ResetVCamera", &C::ResetVCamera)
      .Method("ResetVCameraSize", &C::ResetVCameraSize)
      .Method("ResetVCameraPos", &C::ResetVCameraPos)
      .Method("ResetPosition", &C::ResetPosition)
      // ok, pos = controller:RayCastGround(pos); a position without z is the 2-vector form.
      .Method(
          "RayCastGround",
          [](const C& c, glm::vec3 pos) { return std::tuple<bool, glm::vec3>(c.RayCastGround(pos), pos); })
      .Method("OnETDragStart", &C::OnETDragStart)
      .Method("OnETDrag", &C::OnETDrag)
      .Method("OnETDragEnd", &C::OnETDragEnd)
      .Method("OnETPinch", &C::OnETPinch)
      .Method("OnETPinchEnd", &C::OnETPinchEnd)
      .Method("OnETTap", &C::OnETTap)
      .Method("OnEtTouchStart", &C::OnEtTouchStart)
      .Method("OnEtTouchDown", &C::OnEtTouchDown)
      .Method("OnEtTouchUp", &C::OnEtTouchUp)
      .Method("OnETTouchStart2Fingers", &C::OnETTouchStart2Fingers)
      .Method("ZoomIn", &C::ZoomIn)
      .Method("ZoomOut", &C::ZoomOut)
      .Method("FocusIn", &C::FocusIn)
      .Method("FocusOut", &C::FocusOut);
// Here the C++ member name is also the script name, so renaming one of these events changes what
// scripts must write.
#define ZT_BIND_CONTROLLER_EVENT(name) binder.InstanceEvent(#name, &C::name);
  ZT_BIND_CONTROLLER_EVENT(OnClickEvent)
  ZT_BIND_CONTROLLER_EVENT(OnDragStartEvent)
  ZT_BIND_CONTROLLER_EVENT(OnDragingEvent)
  ZT_BIND_CONTROLLER_EVENT(OnDragEndEvent)
  ZT_BIND_CONTROLLER_EVENT(OnTouchStartEvent)
  ZT_BIND_CONTROLLER_EVENT(OnTouchDownEvent)
  ZT_BIND_CONTROLLER_EVENT(OnTouchUpEvent)
  ZT_BIND_CONTROLLER_EVENT(OnPressMoveEvent)
  ZT_BIND_CONTROLLER_EVENT(OnReleaseEvent)
#undef ZT_BIND_CONTROLLER_EVENT
}

}  // namespace

void RegisterSceneCameraBindings(lua_State* L) {
  lua::ClassBinder<platform::BoxCollider2D>(L, "Engine", "BoxCollider2D").Base<platform::Component>();
  RegisterCameraController(L);
  // Camera has a getter and a setter, so assigning it from a script runs SetCamera instead of
  // writing a field.
  lua::ClassBinder<CameraCopy>(L, "Game.GameCamera", "CameraCopy")
      .Base<platform::Component>()
      .Property("SyncTransform", &CameraCopy::SyncTransform)
      .Property("Camera", &CameraCopy::Camera, &CameraCopy::SetCamera);
}

}  // namespace zt::camera
