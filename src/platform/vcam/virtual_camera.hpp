#pragma once
// A virtual camera: a pose (its object's world placement) and a lens that the camera brain copies
// onto the real camera while this one is live (active and enabled). An optional fixed-offset
// follow stage places it at its target's position plus the offset, each frame before the brain
// reads it.
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"

namespace zt::platform {

struct Lens {
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool operator==(const Lens&) const = default;
};

struct FollowStage {
  Handle<GameObject> target;
  glm::vec3 offset{0.0f};
};

class VirtualCamera final : public Component {
 public:
  static constexpr int kDefaultPriority = 10;

  std::string TypeName() const override { return "VirtualCamera"; }

  Lens& GetLens() { return lens_; }
  const Lens& GetLens() const { return lens_; }
  int Priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  bool IsLive() const { return IsActiveAndEnabled(); }

  // The follow stage, or nullptr without one.
  FollowStage* Follow() { return follow_ ? &*follow_ : nullptr; }
  void SetFollow(FollowStage stage) { follow_ = std::move(stage); }
  void RemoveFollow() { follow_.reset(); }
  // Moves the camera to target + offset when it has a follow stage with a live target.
  void ApplyFollow();

 private:
  Lens lens_;
  int priority_ = kDefaultPriority;
  std::optional<FollowStage> follow_;
};

}  // namespace zt::platform
