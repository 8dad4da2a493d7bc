#pragma once
// The world-map scene the camera controller is tested in: a 100 x 100 touch mask of no thickness
// on layer 10 lying flat at the origin (right +x, up +z), a map box of the same shape on layer 11,
// the map virtual camera of lens 10, two inactive standby cameras turned as the map camera, and
// the real orthographic camera with the brain. Frames last 1/60 s on a 1080 x 1920 screen.
// Script subscribers record what the controller's events carry.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "camera/camera_ctrl.hpp"
#include "lua/event.hpp"
#include "lua/kit.hpp"
#include "platform/gestures/gesture.hpp"
#include "support/engine_fixture.hpp"

namespace zt::camera {

inline constexpr double kFrame = 1.0 / 60.0;

// How many of `records` are of the event `name`.
int CountOf(const std::vector<std::string>& records, const std::string& name);

class MapCameraScene : public testing::EngineTest {
 protected:
  MapCameraScene();
  ~MapCameraScene() override;

  // The controller over the scene, started by one frame.
  platform::Handle<CameraCtrl> StartController();
  void Frames(int count = 1) { Step(count, kFrame); }

  // Reported by the recogniser in the next frame.
  void Inject(platform::GestureKind kind, int fingers = 1, glm::vec2 position = {540, 960},
              glm::vec2 delta = {0, 0}, float deltaPinch = 0);
  // Injects the gesture and runs the frame it is reported in.
  void Report(platform::GestureKind kind, glm::vec2 delta = {0, 0}, glm::vec2 position = {540, 960}) {
    Inject(kind, 1, position, delta);
    Frames();
  }

  // A subscriber recording "name(args)"; numbers as %g, vectors as (x,y,z), booleans as words.
  template <class... A>
  void Listen(lua::Event<A...>& event, const std::string& name) {
    event.Add(
        lua::Run<lua::Function>(state_, "return function(...) record('" + name + "', ...) end", "=listen"));
  }
  // What the subscribers recorded since the last call.
  std::vector<std::string> Heard();

  glm::vec3 MapPosition() const;
  glm::vec3 RealCameraPosition() const;

  lua::StateOwner state_;
  platform::Handle<platform::CameraBrain> brain_;
  platform::Handle<platform::Camera> realCamera_;
  platform::Handle<platform::VirtualCamera> mapVCamera_;
  platform::Handle<platform::VirtualCamera> standbyMove_;
  platform::Handle<platform::VirtualCamera> standbyClose_;
  platform::Handle<platform::BoxCollider> mask_;
  platform::Handle<platform::BoxCollider> map_;
  platform::Handle<CameraCtrl> ctrl_;
};

}  // namespace zt::camera
