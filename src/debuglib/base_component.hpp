#pragma once
// A scene component whose engine callbacks arrive as three overridable steps.
#include "platform/engine/component.hpp"

namespace zt::debuglib {

class BaseComponent : public platform::Component {
 public:
  void Awake() override { ComponentInitialized(); }
  // With the frame's scaled and unscaled times.
  void Update() override;
  void OnDestroy() override { ComponentDestroy(); }

 protected:
  virtual void ComponentInitialized() {}
  virtual void ComponentUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  virtual void ComponentDestroy() {}
};

}  // namespace zt::debuglib
