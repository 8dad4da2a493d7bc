/*
 * Publishes the touch and camera classes to one Lua state: the gesture kind table, a few engine
 * classes, the touch bridge with its methods and events, then the classes of two sibling
 * registrars. Most bridge members are bound straight by member pointer; lambdas stand where the
 * script's arguments differ from the C++ ones. No state is kept here, everything goes into the
 * state passed in.
 */
#include "camera/lua_bindings.hpp"

#include <optional>
#include <string>
#include <tuple>

#include "camera/camera_ctrl_bindings.hpp"
#include "camera/easy_touch_listener.hpp"
#include "camera/gesture_value.hpp"
#include "camera/physics_values.hpp"
#include "camera/scene_camera_bindings.hpp"
#include "lua/kit.hpp"

namespace zt::camera {

void RegisterCameraBindings(lua_State* L) {
  // Engine.GestureKind: the gesture kinds by name, as integers.
  lua_getglobal(L, "Engine");
  // A table already at Engine is kept with its contents. Anything else there is replaced by a new
  // table, pushed twice because lua_setglobal pops one reference and the code below needs the
  // other.
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "Engine");
  }
  lua_createtable(L, 0, platform::kGestureKindCount);
  // The integers equal the C++ enum values, 0 to kGestureKindCount - 1, the same range that
  // Stack<Gesture>::Get accepts in a record's kind field.
  for (int k = 0; k < platform::kGestureKindCount; ++k) {
    const std::string name(platform::GestureKindName(static_cast<platform::GestureKind>(k)));
    lua_pushinteger(L, k);
    lua_setfield(L, -2, name.c_str());
  }
  // The kind table is on top with Engine under it. This stores and pops the first, and the pop
  // after it removes Engine, leaving the stack as it was.
  lua_setfield(L, -2, "GestureKind");
  lua_pop(L, 1);

  lua::ClassBinder<platform::GestureRecognizer>(L, "Engine", "GestureRecognizer")
      .Base<platform::Component>()
      .Static("Current", &platform::GestureRecognizer::Current)
      .Static("Live", &platform::GestureRecognizer::Live);
  lua::ClassBinder<platform::BoxCollider>(L, "Engine", "BoxCollider").Base<platform::Component>();
  // VirtualCamera and CameraBrain are the argument types of SetFollowOffset, SetVCameraOrtSize,
  // GetVCameraOrtSize and SetBrainTime below.
  lua::ClassBinder<platform::VirtualCamera>(L, "Engine", "VirtualCamera")
      .Base<platform::Component>()
      .Property("Priority", &platform::VirtualCamera::Priority, &platform::VirtualCamera::SetPriority);
  lua::ClassBinder<platform::CameraBrain>(L, "Engine", "CameraBrain")
      .Base<platform::Component>()
      .Property("DefaultBlendTime", &platform::CameraBrain::DefaultBlendTime);

  using B = EasyTouchListener;
  // Held in a named variable because the event macro further down goes on adding to the same class
  // after this chain has ended.
  lua::ClassBinder<B> binder(L, "Zentharo", "EasyTouchListener");
  // Instance is a static property, so merely reading it from a script builds the bridge when none
  // is live.
  binder.Base<platform::Component>()
      .StaticProperty("Instance", &B::Instance)
      .Static("Destroy", &B::Destroy)
      .Method("InitEasyTouch", &B::InitEasyTouch)
      .Method("InitDelegate", &B::InitDelegate)
      .Method("SetThisEnable", &B::SetThisEnable)
      .Method("Set2FingersGestureSwitch", &B::Set2FingersGestureSwitch)
      .Method("SetPinchSwitch", &B::SetPinchSwitch)
      .Method("SetTwistSwitch", &B::SetTwistSwitch)
      .Method("Set2FingersSwipeSwitch", &B::Set2FingersSwipeSwitch)
      .Method("SetLongTapTime", &B::SetLongTapTime)
      .Method("SetIsAutoSelete", &B::SetIsAutoSelete)
      .Method("Set3DPickAbleLayers", &B::Set3DPickAbleLayers)
      .Method("Set2DPickAbleLayers", &B::Set2DPickAbleLayers)
      .Method("AddCamera",
              [](B& b, platform::Camera& camera, bool isGUi) { b.AddCamera(HandleOf(camera), isGUi); })
      .Method("RemoveTouchCamera",
              [](B& b, platform::Camera& camera) { b.RemoveTouchCamera(HandleOf(camera)); })
      .Method("GetEasyTouch", &B::GetEasyTouch)
      .Method("SetFollowOffset", &B::SetFollowOffset)
      .Method("SetVCameraOrtSize", &B::SetVCameraOrtSize)
      .Method("GetVCameraOrtSize", &B::GetVCameraOrtSize)
      .Method("SetBrainTime", &B::SetBrainTime)
      // ok, hit = listener:Raycast(ray[, maxDistance[, layerMask]]); false, nil on a miss.
      .Method("Raycast", [](const B& b, platform::Ray ray, std::optional<float> maxDistance,
                            std::optional<int> layerMask) {
        // The defaults are repeated here because a member pointer does not carry C++ default
        // arguments. A script that passes only a ray and 50 gets a maxDistance of 50 with the
        // default layers.
        auto hit = b.Raycast(ray, maxDistance.value_or(platform::kUnlimitedDistance),
                             layerMask.value_or(platform::kDefaultRaycastLayers));
        // Flag and hit come from the same optional, so they cannot disagree.
        return std::tuple<bool, std::optional<platform::RaycastHit>>(hit.has_value(), hit);
      });
// One name gives both the script name and the member pointer, so the two cannot drift apart. The
// expansion brings its own semicolon, which is why the uses have none.
#define ZT_BIND_TOUCH_EVENT(name) binder.InstanceEvent(#name, &B::name);
  // An event added to the bridge needs its own line here to reach scripts. OnAllEvent has none,
  // being a platform::GestureEvent and not a lua::Event.
  ZT_BIND_TOUCH_EVENT(OnSimpleTapEvent)
  ZT_BIND_TOUCH_EVENT(OnLongTapStartEvent)
  ZT_BIND_TOUCH_EVENT(OnLongTapEvent)
  ZT_BIND_TOUCH_EVENT(OnLongTapEndEvent)
  ZT_BIND_TOUCH_EVENT(OnDragStartEvent)
  ZT_BIND_TOUCH_EVENT(OnDragEvent)
  ZT_BIND_TOUCH_EVENT(OnDragEndEvent)
  ZT_BIND_TOUCH_EVENT(OnPinchInEvent)
  ZT_BIND_TOUCH_EVENT(OnPinchOutEvent)
  ZT_BIND_TOUCH_EVENT(OnPinchEndEvent)
  ZT_BIND_TOUCH_EVENT(OnTouchStartEvent)
  ZT_BIND_TOUCH_EVENT(OnTouchDownEvent)
  ZT_BIND_TOUCH_EVENT(OnTouchUpEvent)
  ZT_BIND_TOUCH_EVENT(OnTouchStart2FingersEvent)
  ZT_BIND_TOUCH_EVENT(OnTouchEnd2FingersEvent)
  ZT_BIND_TOUCH_EVENT(OnSwipeStartEvent)
  ZT_BIND_TOUCH_EVENT(OnSwipeEvent)
  ZT_BIND_TOUCH_EVENT(OnSwipeEndEvent)
  ZT_BIND_TOUCH_EVENT(OnSwipe2FingersStartEvent)
  ZT_BIND_TOUCH_EVENT(OnSwipe2FingersEvent)
  ZT_BIND_TOUCH_EVENT(OnSwipe2FingersEndEvent)
  ZT_BIND_TOUCH_EVENT(OnCancelEvent)
  ZT_BIND_TOUCH_EVENT(OnCancel2FingersEvent)
  ZT_BIND_TOUCH_EVENT(OnClickUIEvent)
  ZT_BIND_TOUCH_EVENT(OnUIElementTouchUp)
  ZT_BIND_TOUCH_EVENT(OnLateUpdate)
  ZT_BIND_TOUCH_EVENT(OnPinchEvent)
#undef ZT_BIND_TOUCH_EVENT

  RegisterCameraCtrlBindings(L);
  RegisterSceneCameraBindings(L);
}

}  // namespace zt::camera
