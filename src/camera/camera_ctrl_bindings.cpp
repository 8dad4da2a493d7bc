/*
 * Publishes the world-map camera to Lua as the class CameraCtrl under Zentharo. The registration
 * builds one binder and chains onto it the scene references, the tuning values and the commands,
 * then adds the events one by one. Most entries are plain member pointers; lambdas stand in where
 * a C++ signature does not suit a script call, as with an optional result or an overloaded name.
 */
#include "camera/camera_ctrl_bindings.hpp"

#include <optional>
#include <stdexcept>
#include <tuple>

#include "camera/camera_ctrl.hpp"
#include "camera/physics_values.hpp"
#include "lua/kit.hpp"

namespace zt::camera {

void RegisterCameraCtrlBindings(lua_State* L) {
  using C = CameraCtrl;
  // The binder is a named variable because the event macro below keeps adding to it after the
  // chained calls end.
  lua::ClassBinder<C> binder(L, "Zentharo", "CameraCtrl");
  binder.Base<platform::Component>()
      .Property("CBrain", &C::CBrain)
      .Property("MapVCamera", &C::MapVCamera)
      .Property("StandbyMoveVCamera", &C::StandbyMoveVCamera)
      .Property("StandbyCloseVCamera", &C::StandbyCloseVCamera)
      .Property("MapCamera", &C::MapCamera)
      .Property("TouchMask", &C::TouchMask)
      .Property("MoveSpeed", &C::MoveSpeed)
      .Property("PhoneZoomSpeed", &C::PhoneZoomSpeed)
      .Property("MaxCameraSize", &C::MaxCameraSize)
      .Property("MinCameraSize", &C::MinCameraSize)
      .Property("AttenuationTimeFactor", &C::AttenuationTimeFactor)
      .Property("mLastSpeedFactor", &C::mLastSpeedFactor)
      .Property("mMaxLastDragSpeed", &C::mMaxLastDragSpeed)
      .Property("mLoseDragCount", &C::mLoseDragCount)
      .Property("OffsetCloseViewZ", &C::OffsetCloseViewZ)
      .Method("SetPassiveMoveSpeed", &C::SetPassiveMoveSpeed)
      .Method("SetPassiveMoveDir", &C::SetPassiveMoveDir)
      .Method("SetExpediteMultiple", &C::SetExpediteMultiple)
      .Method("OnClickUI", &C::OnClickUI)
      // ok, hit = ctrl:OnRayToMap(x, y); false, nil on a miss.
      .Method("OnRayToMap",
              [](const C& c, float x, float y) {
                auto hit = c.OnRayToMap(x, y);
                // The optional becomes two results, so a script can test the first before it
                // touches the hit.
                return std::tuple<bool, std::optional<platform::RaycastHit>>(hit.has_value(), hit);
              })
      .Method("ToMoveVCam", &C::ToMoveVCam)
      .Method("SceneOffsetToMapOffset", &C::SceneOffsetToMapOffset)
      // ctrl:ToCloseViewVCam(x, z) frames a point; ctrl:ToCloseViewVCam() the last cut's position.
      .Method("ToCloseViewVCam",
              [](C& c, std::optional<float> x, std::optional<float> z) {
                // One Lua name serves both C++ overloads, so the argument count picks between
                // them. A lone coordinate, as in ctrl:ToCloseViewVCam(5), is refused rather than
                // paired with a made-up z.
                if (x.has_value() != z.has_value())
                  throw std::invalid_argument("ToCloseViewVCam takes both x and z, or neither");
                // Tests whether x was passed, not its value, so ToCloseViewVCam(0, 0) still frames
                // the map origin.
                if (x)
                  c.ToCloseViewVCam(*x, *z);
                else
                  c.ToCloseViewVCam();
              })
      .Method("ToMapCamera", &C::ToMapCamera);
// The member's own name becomes the script name, so renaming an event in the class also renames it
// for scripts. The macro carries its semicolon, hence none on the lines below.
#define ZT_BIND_CAMERA_EVENT(name) binder.InstanceEvent(#name, &C::name);
  ZT_BIND_CAMERA_EVENT(mDragStartEvent)
  ZT_BIND_CAMERA_EVENT(mDragEvent)
  ZT_BIND_CAMERA_EVENT(mDragEndEvent)
  ZT_BIND_CAMERA_EVENT(mSliderEndEvent)
  ZT_BIND_CAMERA_EVENT(mOnPinchEvent)
  ZT_BIND_CAMERA_EVENT(mOnSimpleTapEvent)
  ZT_BIND_CAMERA_EVENT(mOnLongTapEventStart)
  ZT_BIND_CAMERA_EVENT(mOnLongTapEventTimer)
  ZT_BIND_CAMERA_EVENT(mOnLongTapEndEvent)
  ZT_BIND_CAMERA_EVENT(mClickUIEvent)
  ZT_BIND_CAMERA_EVENT(mOnLongTapEvent)
  ZT_BIND_CAMERA_EVENT(mCutCamEndEvent)
  ZT_BIND_CAMERA_EVENT(mCutCloseEndEvent)
#undef ZT_BIND_CAMERA_EVENT
}

}  // namespace zt::camera
