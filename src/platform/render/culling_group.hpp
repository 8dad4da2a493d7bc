#pragma once
// The culling service: tests bounding spheres against a camera's view volume and sorts them into
// distance bands, once per frame at the end of late update, and tells a handler of each change.
//
// The spheres are read through the span last handed, so the owner of the array hands it again
// whenever the array moves. Spheres start invisible in band 0. Band = the number of distance
// limits at or below the distance from the reference point to the sphere's surface (0 inside).
// Without a reference point every band is 0; without a live target camera nothing is evaluated
// and nothing is reported.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/scene/camera.hpp"

namespace zt::platform {

struct BoundingSphere {
  glm::vec3 position{0.0f};
  float radius = 0.0f;
  bool operator==(const BoundingSphere&) const = default;
};

struct CullingGroupEvent {
  int index = 0;
  bool isVisible = false;
  bool wasVisible = false;
  int currentDistance = 0;  // band
  int previousDistance = 0;
};

class CullingGroup {
 public:
  using StateChanged = std::function<void(const CullingGroupEvent&)>;

  // Joins the current engine's frame; throws std::logic_error without an engine.
  CullingGroup();
  ~CullingGroup();
  CullingGroup(const CullingGroup&) = delete;
  CullingGroup& operator=(const CullingGroup&) = delete;

  Handle<Camera> TargetCamera() const { return targetCamera_; }
  void SetTargetCamera(Handle<Camera> camera) { targetCamera_ = std::move(camera); }
  void SetBoundingDistances(std::vector<float> limits) { limits_ = std::move(limits); }
  void SetDistanceReferencePoint(Handle<GameObject> reference) { reference_ = std::move(reference); }
  void SetStateChanged(StateChanged handler) { onStateChanged_ = std::move(handler); }

  void SetBoundingSpheres(std::span<const BoundingSphere> spheres) { spheres_ = spheres; }
  // Throws std::out_of_range for a count below 0 or past the spheres handed.
  void SetBoundingSphereCount(int count);
  int BoundingSphereCount() const { return static_cast<int>(states_.size()); }
  // Sphere `index` left the buffer and the later ones moved down: their states move with them,
  // so a sphere never inherits the visibility of the one before it (and misses its own event).
  // Throws std::out_of_range outside the count.
  void RemoveStateAt(int index);

  // The state of the last evaluation; std::out_of_range outside the count.
  bool IsVisible(int index) const;
  int GetDistance(int index) const;

  // Leaves the frame; the group reports nothing more. A second call does nothing.
  void Dispose();
  bool Disposed() const { return hook_ == 0; }

  // One evaluation, as the frame runs it.
  void Evaluate();

 private:
  struct State {
    bool visible = false;
    int band = 0;
  };
  const State& StateAt(int index) const;
  int BandOf(const BoundingSphere& sphere, glm::vec3 reference) const;

  Handle<Camera> targetCamera_;
  Handle<GameObject> reference_;
  std::vector<float> limits_;
  std::span<const BoundingSphere> spheres_;
  std::vector<State> states_;
  StateChanged onStateChanged_;
  std::uint64_t hook_ = 0;
};

}  // namespace zt::platform
