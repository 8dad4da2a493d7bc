#pragma once
// A particle system: its main and emission settings with the engine's defaults (a new system in
// the engine loops for 5 s, lives 5 s per particle and emits 10 per second). Nothing is
// simulated; Play and Stop only set the playing flag (and are recorded in the call trace).
// Curves are kept as their multiplier, the value of a constant curve.
#include "platform/assets/asset_types.hpp"
#include "platform/scene/copyable_component.hpp"

namespace zt::platform {

struct ParticleMainModule {
  float duration = 5.0f;
  bool loop = true;
  bool prewarm = false;
  float startDelayMultiplier = 0.0f;
  float startLifetimeMultiplier = 5.0f;
  float startSpeedMultiplier = 5.0f;
  float startSizeMultiplier = 1.0f;
  float startRotationMultiplier = 0.0f;  // radians
  Vec4 startColor{1, 1, 1, 1};
  float gravityModifierMultiplier = 0.0f;
  float simulationSpeed = 1.0f;
  bool playOnAwake = true;
  int maxParticles = 1000;
  bool operator==(const ParticleMainModule&) const = default;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTimeMultiplier = 10.0f;
  float rateOverDistanceMultiplier = 0.0f;
  bool operator==(const ParticleEmissionModule&) const = default;
};

struct ParticleSystemSettings {
  ParticleMainModule main;
  ParticleEmissionModule emission;
  bool operator==(const ParticleSystemSettings&) const = default;
};

class ParticleSystem final : public CopyableComponent {
 public:
  std::string TypeName() const override { return "ParticleSystem"; }
  void Awake() override;

  ParticleSystemSettings& Settings() { return settings_; }
  const ParticleSystemSettings& Settings() const { return settings_; }
  ParticleMainModule& Main() { return settings_.main; }
  const ParticleMainModule& Main() const { return settings_.main; }
  ParticleEmissionModule& Emission() { return settings_.emission; }
  const ParticleEmissionModule& Emission() const { return settings_.emission; }

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }

  void CopyTo(GameObject& target) const override;

 private:
  ParticleSystemSettings settings_;
  bool playing_ = false;
};

}  // namespace zt::platform
