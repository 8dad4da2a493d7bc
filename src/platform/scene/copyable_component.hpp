#pragma once
// A component that Instantiate can copy: it adds its copy, with its settings, to `target`.
// Components without this interface are left out of copies.
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::platform {

class CopyableComponent : public Component {
 public:
  virtual void CopyTo(GameObject& target) const = 0;
};

// Adds a T to `target` with the settings of `source` (T keeps its settings in `Settings()`).
template <class T>
void CopySettingsTo(const T& source, GameObject& target) {
  auto copy = target.AddComponent<T>();
  copy->Settings() = source.Settings();
  copy->SetEnabled(source.Enabled());
}

}  // namespace zt::platform
