/*
 * Turns the engine's frame update into ComponentUpdate, passing scaled time first and unscaled
 * second.
 */
#include "debuglib/base_component.hpp"

#include "platform/engine/time.hpp"

namespace zt::debuglib {

void BaseComponent::Update() {
  ComponentUpdate(static_cast<float>(platform::Time::DeltaTime()),
                  static_cast<float>(platform::Time::UnscaledDeltaTime()));
}

}  // namespace zt::debuglib
