// Zentharo.CameraCtrl from scripts: assembling and tuning the controller, its operations, its
// events with engine values, and subscribers of a closed Lua state after a restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "camera/easy_touch_listener.hpp"
#include "camera/lua_bindings.hpp"
#include "camera/map_camera_scene.hpp"
#include "lua/engine_bindings.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::camera {
namespace {

using platform::GestureKind;

// Works the map camera controller from Lua and checks the effect in C++, and raises its events in
// C++ and checks what Lua receives. The fixture pushes the scene objects as globals once; a test
// then lets a script assign them to the controller and runs the first frame. RegisterAll must run
// on a state before any handle is pushed to it, and the restart test calls it again for a second
// state that shares the same controller.
void RegisterAll(lua_State* L) {
  lua::RegisterEngineBindings(L);
  RegisterCameraBindings(L);
  lua::ClassBinder<platform::Camera>(L, "Engine", "Camera").Base<platform::Component>();
}

// The type of the value selects the conversion, so one helper serves handles and the layer mask
// alike. Setting the global pops the pushed value and leaves the Lua stack as it was.
template <class T>
void SetGlobal(lua_State* L, const char* name, const T& value) {
  lua::Stack<T>::Push(L, value);
  lua_setglobal(L, name);
}

class CameraCtrlBindingTest : public MapCameraScene {
 protected:
  CameraCtrlBindingTest() {
    RegisterAll(state_);
    // The controller is created without scene references and no frame runs here, so its start
    // waits until AssembleAndStart has assigned them.
    ctrl_ = platform::GameObject::Create("CameraCtrl")->AddComponent<CameraCtrl>();
    SetGlobal(state_, "ctrl", ctrl_);
    SetGlobal(state_, "brain", brain_);
    SetGlobal(state_, "mapV", mapVCamera_);
    SetGlobal(state_, "standbyMove", standbyMove_);
    SetGlobal(state_, "standbyClose", standbyClose_);
    SetGlobal(state_, "realCamera", realCamera_);
    SetGlobal(state_, "mask", mask_);
  }
  // Assigns the scene references from the script and starts the controller.
  void AssembleAndStart() {
    // The assignments come before the first frame, since the start works with these references.
    Run(R"(
      ctrl.CBrain = brain
      ctrl.MapVCamera = mapV
      ctrl.StandbyMoveVCamera = standbyMove
      ctrl.StandbyCloseVCamera = standbyClose
      ctrl.MapCamera = realCamera
      ctrl.TouchMask = mask
    )");
    Frames();
  }
  void Run(const std::string& code) { lua::Run<void>(state_, code, "=test"); }
  template <class R>
  R Eval(const std::string& code) {
    return lua::Run<R>(state_, "return " + code, "=eval");
  }
};

TEST_F(CameraCtrlBindingTest, AScriptAssemblesTheSceneAndTunesTheController) {
  AssembleAndStart();
  EXPECT_EQ(ctrl_->CBrain, brain_);
  EXPECT_EQ(ctrl_->MapVCamera, mapVCamera_);
  EXPECT_EQ(ctrl_->StandbyMoveVCamera, standbyMove_);
  EXPECT_EQ(ctrl_->StandbyCloseVCamera, standbyClose_);
  EXPECT_EQ(ctrl_->MapCamera, realCamera_);
  EXPECT_EQ(ctrl_->TouchMask, mask_);
  // A bound that the controller works out itself and no script assigns, so it shows that the start
  // has used the references.
  EXPECT_NEAR(ctrl_->CameraMin().x, -44.375f, 1e-4f);
  EXPECT_TRUE(Eval<bool>("ctrl.TouchMask == mask and ctrl.MapVCamera ~= nil"));

  struct Field {
    const char* name;
    float fallback;
    float CameraCtrl::*member;
  };
  const Field fields[] = {
      {"MoveSpeed", 0.438f, &CameraCtrl::MoveSpeed},
      {"PhoneZoomSpeed", 1, &CameraCtrl::PhoneZoomSpeed},
      {"MaxCameraSize", 15, &CameraCtrl::MaxCameraSize},
      {"MinCameraSize", 2, &CameraCtrl::MinCameraSize},
      {"AttenuationTimeFactor", 6, &CameraCtrl::AttenuationTimeFactor},
      {"mLastSpeedFactor", 10, &CameraCtrl::mLastSpeedFactor},
      {"mMaxLastDragSpeed", 10, &CameraCtrl::mMaxLastDragSpeed},
      {"OffsetCloseViewZ", 3.8f, &CameraCtrl::OffsetCloseViewZ},
  };
  for (const Field& f : fields) {
    const std::string field = std::string("ctrl.") + f.name;
    // Defaults such as 0.438 have no exact float, hence the tolerant comparison. The value 7.5
    // written next is exact and differs from each default in the table, so it can be compared
    // strictly and a lost write would be noticed.
    EXPECT_FLOAT_EQ(Eval<float>(field), f.fallback) << f.name;
    Run(field + " = 7.5");
    EXPECT_EQ((*ctrl_).*f.member, 7.5f) << f.name;
  }
  // An integer, so it does not fit the table of float members above.
  EXPECT_EQ(Eval<int>("ctrl.mLoseDragCount"), 1);
  Run("ctrl.mLoseDragCount = 3");
  EXPECT_EQ(ctrl_->mLoseDragCount, 3);

  Run("ctrl.StandbyMoveVCamera = nil");
  EXPECT_FALSE(ctrl_->StandbyMoveVCamera);
}

TEST_F(CameraCtrlBindingTest, EventsCarryEngineValuesToScriptSubscribers) {
  AssembleAndStart();
  Run(R"(
    seen = {}
    function drag(v) seen[#seen + 1] = "drag " .. tostring(getmetatable(v) == Engine.Vector3) .. " " .. tostring(v) end
    function tap(point, speed, fromMap)
      seen[#seen + 1] = string.format("tap %s %.1f %s", tostring(getmetatable(point) == Engine.Vector3), speed,
                                      tostring(fromMap))
    end
    function slid() seen[#seen + 1] = "slid" end
    ctrl:mDragEvent("+", drag)
    ctrl:mOnSimpleTapEvent("+", tap)
    ctrl:mSliderEndEvent("+", slid)
    ctrl:mSliderEndEvent("-", slid)
  )");
  Report(GestureKind::DragStart);
  Report(GestureKind::Drag, {5, 0});
  Report(GestureKind::Drag, {5, 0});
  Report(GestureKind::DragEnd, {30, 0});
  Report(GestureKind::SimpleTap);
  Frames(40);
  // Two drags are reported but one is heard, because mLoseDragCount is 1 and drops the first after
  // the start. The tap follows directly on a release with a delta of 30 and carries a speed of
  // 2.9, rounded to one decimal; its last argument is true in the map view.
  EXPECT_EQ(Eval<std::string>("table.concat(seen, '|')"), "drag true (5.00, 0.00, 0.00)|tap true 2.9 true");
  EXPECT_THROW(Run("ctrl:mDragEvent('*', drag)"), lua::LuaError);
}

TEST_F(CameraCtrlBindingTest, ScriptsDriveTheControllersOperations) {
  AssembleAndStart();
  Run(R"(
    ui = 0
    ctrl:mClickUIEvent("+", function() ui = ui + 1 end)
    ctrl:OnClickUI()
    ctrl:SetPassiveMoveSpeed(1)
    ctrl:SetPassiveMoveDir(Engine.Vector3.New(1, 0, 0))
    ctrl:SetExpediteMultiple(2)
  )");
  EXPECT_EQ(Eval<int>("ui"), 1);
  Frames(60);
  // Sixty frames are one second: speed 1 x multiple 2 along x gives 2 units.
  EXPECT_NEAR(platform::WorldPosition(mapVCamera_->Owner()).x, 2, 1e-4f);
  // The drift is stopped here, or the camera would move on and the ray below would no longer meet
  // the map at x = 2.
  Run("ctrl:SetPassiveMoveSpeed(0)");

  // (540, 960) is the centre of the 1080 x 1920 screen, so the hit lies at the camera's own x. A
  // miss returns false and nil.
  Run("ok, hit = ctrl:OnRayToMap(540, 960)");
  EXPECT_TRUE(Eval<bool>("ok and hit.collider ~= nil and math.abs(hit.point.x - 2) < 1e-4"));
  Run("ok, hit = ctrl:OnRayToMap(100000, 960)");
  EXPECT_TRUE(Eval<bool>("ok == false and hit == nil"));

  Run("ctrl:ToCloseViewVCam()");
  // Without arguments the cut uses the position stored by the last cut, and none has been made
  // yet.
  EXPECT_EQ(platform::WorldPosition(standbyClose_->Owner()), glm::vec3(0));
  Run("ctrl:ToCloseViewVCam(3, 4)");
  // 11.08886 is the framing distance 7.288864 plus OffsetCloseViewZ, 3.8.
  EXPECT_NEAR(platform::WorldPosition(standbyMove_->Owner()).z, 4 - 11.08886f, 1e-4f);
  // One coordinate without the other is an error. The failed call does not use up a turn of the
  // standby cameras: the next cut lands on standbyClose, as it would without it.
  EXPECT_THROW(Run("ctrl:ToCloseViewVCam(3)"), lua::LuaError);
  Run("ctrl:ToMoveVCam(5, 6)");
  EXPECT_NEAR(platform::WorldPosition(standbyClose_->Owner()).x, 5, 1e-4f);
  Run("ctrl:SceneOffsetToMapOffset(100000, 0)");
  // The offset points off the map, so the cut frames the point (0, 0).
  EXPECT_NEAR(platform::WorldPosition(standbyMove_->Owner()).x, 0, 1e-4f);
  Run("ctrl:ToMapCamera(true)");
  EXPECT_TRUE(ctrl_->IsMapVCamera());
  EXPECT_EQ(platform::WorldPosition(mapVCamera_->Owner()), ctrl_->CloseViewV3());
}

TEST_F(CameraCtrlBindingTest, AfterARestartGesturesReachNoSubscriberOfTheOldState) {
  AssembleAndStart();
  {
    lua::StateOwner old;
    RegisterAll(old);
    SetGlobal(old.L(), "ctrl", ctrl_);
    // Subscribes one counter to twelve events, so that the gestures and cuts after the restart
    // have old subscribers to meet. The single click proves that the subscriptions worked before
    // the state closes.
    lua::Run<void>(old, R"(
      heard = 0
      local function count() heard = heard + 1 end
      for _, e in ipairs({"mDragStartEvent", "mDragEvent", "mDragEndEvent", "mSliderEndEvent", "mOnPinchEvent",
                          "mOnSimpleTapEvent", "mOnLongTapEventStart", "mOnLongTapEventTimer",
                          "mOnLongTapEndEvent", "mClickUIEvent", "mCutCamEndEvent", "mCutCloseEndEvent"}) do
        ctrl[e](ctrl, "+", count)
      end
      ctrl:OnClickUI()
    )");
    ASSERT_EQ(lua::Run<int>(old, "return heard"), 1);
    old.Close();
  }
  // The restart destroys the bridge; the controller lives on and a fresh recogniser reports.
  EasyTouchListener::Destroy();
  Run(R"(
    heard = 0
    ctrl:mDragEvent("+", function() heard = heard + 1 end)
  )");
  Report(GestureKind::DragStart);
  Report(GestureKind::Drag, {5, 0});
  Report(GestureKind::Drag, {5, 0});
  Report(GestureKind::DragEnd, {30, 0});
  Report(GestureKind::SimpleTap);
  Inject(GestureKind::PinchIn, 2, {540, 960}, {0, 0}, 60);
  Frames(40);
  ctrl_->OnClickUI();
  // A blend takes at most half a second, which is 30 frames, so the 40 frames that follow include
  // the arrival and its event.
  ctrl_->ToMoveVCam(1, 1);
  Frames(40);
  // One drag again, as the first after the start is dropped. The sizes show that the closed
  // state's subscribers are gone from both events and the new one remains.
  EXPECT_EQ(Eval<int>("heard"), 1);
  EXPECT_EQ(ctrl_->mDragEvent.Size(), 1u);
  EXPECT_EQ(ctrl_->mClickUIEvent.Size(), 0u);
}

}  // namespace
}  // namespace zt::camera
