#include "platform/render/culling_group.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/scene/world_transform.hpp"

namespace zt::platform {

CullingGroup::CullingGroup() {
  hook_ = Engine::Current().AddFrameHook(FramePhase::LateUpdate, [this] { Evaluate(); });
}

CullingGroup::~CullingGroup() {
  Dispose();
}

void CullingGroup::Dispose() {
  if (hook_ == 0) return;
  if (auto* engine = Engine::CurrentOrNull()) engine->RemoveFrameHook(hook_);
  hook_ = 0;
  onStateChanged_ = nullptr;
}

void CullingGroup::SetBoundingSphereCount(int count) {
  if (count < 0 || static_cast<std::size_t>(count) > spheres_.size())
    throw std::out_of_range("culling sphere count " + std::to_string(count) + " for " +
                            std::to_string(spheres_.size()) + " spheres");
  states_.resize(static_cast<std::size_t>(count));
}

void CullingGroup::RemoveStateAt(int index) {
  StateAt(index);  // the range check
  states_.erase(states_.begin() + index);
}

const CullingGroup::State& CullingGroup::StateAt(int index) const {
  if (index < 0 || index >= BoundingSphereCount())
    throw std::out_of_range("culling sphere " + std::to_string(index) + " of " +
                            std::to_string(BoundingSphereCount()));
  return states_[static_cast<std::size_t>(index)];
}

bool CullingGroup::IsVisible(int index) const {
  return StateAt(index).visible;
}

int CullingGroup::GetDistance(int index) const {
  return StateAt(index).band;
}

int CullingGroup::BandOf(const BoundingSphere& sphere, glm::vec3 reference) const {
  const float distance = std::max(0.0f, glm::length(sphere.position - reference) - sphere.radius);
  return static_cast<int>(
      std::count_if(limits_.begin(), limits_.end(), [&](float l) { return l <= distance; }));
}

void CullingGroup::Evaluate() {
  Camera* camera = targetCamera_.Get();
  if (hook_ == 0 || !camera) return;
  const auto planes = camera->ViewPlanes();
  GameObject* reference = reference_.Get();
  const glm::vec3 from = reference ? WorldPosition(*reference) : glm::vec3(0.0f);
  // A handler may change the count or dispose the group: re-check both after each call.
  for (int i = 0; i < BoundingSphereCount() && hook_ != 0; ++i) {
    const BoundingSphere sphere = spheres_[static_cast<std::size_t>(i)];
    const bool visible = std::all_of(planes.begin(), planes.end(), [&](const Plane& p) {
      return p.SignedDistance(sphere.position) >= -sphere.radius;
    });
    const int band = reference ? BandOf(sphere, from) : 0;
    State& state = states_[static_cast<std::size_t>(i)];
    if (state.visible == visible && state.band == band) continue;
    const CullingGroupEvent event{i, visible, state.visible, band, state.band};
    state = {visible, band};
    if (onStateChanged_) {
      StateChanged handler = onStateChanged_;  // survives a handler that replaces itself
      handler(event);
    }
  }
}

}  // namespace zt::platform
