/*
 * Builds the map scene in its constructor, a script state with a recorder first and then the
 * cameras and flat colliders. StartController hands those to a new controller and runs one frame;
 * tests then feed gestures through Inject and read Heard or the two position getters. Script
 * subscribers append text to one shared table, which Heard empties as it reads.
 */
#include "camera/map_camera_scene.hpp"

#include <algorithm>

#include "camera/easy_touch_listener.hpp"
#include "lua/stack_containers.hpp"
#include "lua/value_types.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/gestures/gesture_recognizer.hpp"
#include "platform/scene/euler.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::camera {

using platform::GameObject;

namespace {

// The box is thin along its local z axis, so the quarter turn about x is what lays it flat on the
// ground plane.
platform::Handle<platform::BoxCollider> FlatBox(const std::string& name, int layer) {
  auto object = GameObject::Create(name);
  object->SetLayer(layer);
  object->GetTransform().localRotation = platform::EulerRotation({90.0f, 0.0f, 0.0f});
  return object->AddComponent<platform::BoxCollider>(glm::vec3(0.0f), glm::vec3(100.0f, 100.0f, 0.0f));
}

platform::Handle<platform::VirtualCamera> Standby(const std::string& name) {
  auto object = GameObject::Create(name);
  object->GetTransform().localRotation = platform::EulerRotation({55.0f, 0.0f, 0.0f});
  auto camera = object->AddComponent<platform::VirtualCamera>();
  object->SetActive(false);
  return camera;
}

}  // namespace

// The bracket is part of the match, so "Move" counts "Move(1)" but not "MoveEnd(1)".
int CountOf(const std::vector<std::string>& records, const std::string& name) {
  return static_cast<int>(std::count_if(records.begin(), records.end(),
                                        [&](const std::string& r) { return r.starts_with(name + "("); }));
}

MapCameraScene::MapCameraScene() {
  lua::RegisterValueTypes(state_);
  // select("#", ...) counts nil arguments too, so record("E", nil, 2) gives "E(nil,2)". A vector
  // without z prints 0 in its place.
  lua::Run<void>(state_, R"lua(
    got = {}
    local function text(v)
      if type(v) == "table" then return string.format("(%g,%g,%g)", v.x, v.y, v.z or 0) end
      if type(v) == "number" then return string.format("%g", v) end
      return tostring(v)
    end
    function record(name, ...)
      local parts = {}
      for i = 1, select("#", ...) do parts[i] = text((select(i, ...))) end
      got[#got + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
    end
  )lua",
                 "=record");

  auto real = GameObject::Create("MapCamera");
  platform::CameraSettings settings;
  settings.orthographic = true;
  realCamera_ = real->AddComponent<platform::Camera>(settings);
  brain_ = real->AddComponent<platform::CameraBrain>();

  auto map = GameObject::Create("MapVCamera");
  mapVCamera_ = map->AddComponent<platform::VirtualCamera>();
  mapVCamera_->GetLens().orthographicSize = 10.0f;
  standbyMove_ = Standby("StandbyMoveVCamera");
  standbyClose_ = Standby("StandbyCloseVCamera");
  mask_ = FlatBox("TouchMask", 10);
  map_ = FlatBox("Map", 11);
}

MapCameraScene::~MapCameraScene() {
  // The listener is reached through a static accessor and is no member, so it has to be destroyed
  // by hand.
  EasyTouchListener::Destroy();
}

// The handles are assigned before the frame runs, so the controller's first frame already finds
// them set.
platform::Handle<CameraCtrl> MapCameraScene::StartController() {
  ctrl_ = GameObject::Create("CameraCtrl")->AddComponent<CameraCtrl>();
  ctrl_->CBrain = brain_;
  ctrl_->MapVCamera = mapVCamera_;
  ctrl_->StandbyMoveVCamera = standbyMove_;
  ctrl_->StandbyCloseVCamera = standbyClose_;
  ctrl_->MapCamera = realCamera_;
  ctrl_->TouchMask = mask_;
  Frames();
  return ctrl_;
}

void MapCameraScene::Inject(platform::GestureKind kind, int fingers, glm::vec2 position, glm::vec2 delta,
                            float deltaPinch) {
  platform::Gesture g;
  g.kind = kind;
  g.fingerCount = fingers;
  g.position = position;
  g.deltaPosition = delta;
  g.deltaPinch = deltaPinch;
  EasyTouchListener::Instance()->GetEasyTouch()->Inject(g);
}

std::vector<std::string> MapCameraScene::Heard() {
  // record looks got up at each call, so swapping in a new table is enough: a second call straight
  // after returns nothing.
  return lua::Run<std::vector<std::string>>(state_, "local all = got; got = {}; return all", "=heard");
}

glm::vec3 MapCameraScene::MapPosition() const {
  return platform::WorldPosition(mapVCamera_->Owner());
}

glm::vec3 MapCameraScene::RealCameraPosition() const {
  return platform::WorldPosition(realCamera_->Owner());
}

}  // namespace zt::camera
