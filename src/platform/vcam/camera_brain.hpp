#pragma once
// The camera brain, on the real camera's object: at the end of each late-update phase it picks the
// live virtual camera of highest priority (ties: the latest activated) and puts the real camera at
// its pose and lens. A change of live camera blends from where the real camera was to the new
// camera's current values over the default blend time (scaled time, smoothstep), position
// linearly, rotation by slerp, lens linearly; a blend time of 0 or a first live camera cuts at
// once. The last blend frame, and every frame after it, assigns the target's values exactly. With
// no live camera the real camera stays where it is.
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/vcam/virtual_camera.hpp"

namespace zt::platform {

class CameraBrain final : public Component {
 public:
  std::string TypeName() const override { return "CameraBrain"; }
  void Awake() override;
  void OnDestroy() override;

  float DefaultBlendTime() const { return defaultBlendTime_; }
  void SetDefaultBlendTime(float seconds) { defaultBlendTime_ = seconds; }
  Handle<VirtualCamera> ActiveCamera() const { return active_; }
  bool IsBlending() const { return blend_.has_value(); }

  // The live camera the brain would choose now; an empty handle when none is live.
  static Handle<VirtualCamera> ChooseLive();

 private:
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    Lens lens;
  };
  struct Blend {
    Pose from;
    double elapsed = 0;
    double duration = 0;
  };
  void Tick();
  Pose RealPose() const;
  void Place(const Pose& pose);

  float defaultBlendTime_ = 2.0f;
  Handle<VirtualCamera> active_;
  std::optional<Blend> blend_;
  Engine::HookId hook_ = 0;
};

}  // namespace zt::platform
