#include "platform/scene/particle_system.hpp"

#include "platform/core/call_trace.hpp"

namespace zt::platform {

void ParticleSystem::Awake() {
  playing_ = settings_.main.playOnAwake;
}

void ParticleSystem::CopyTo(GameObject& target) const {
  auto copy = target.AddComponent<ParticleSystem>();
  copy->settings_ = settings_;
  // Awake ran with the default settings; the copy wakes as its original's settings say.
  copy->playing_ = settings_.main.playOnAwake;
}

void ParticleSystem::Play() {
  Trace().Record("scene", "ParticleSystem.Play", Owner().Name());
  playing_ = true;
}

void ParticleSystem::Stop() {
  Trace().Record("scene", "ParticleSystem.Stop", Owner().Name());
  playing_ = false;
}

}  // namespace zt::platform
