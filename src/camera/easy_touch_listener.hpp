#pragma once
// EasyTouchListener: the bridge from the touch-gesture recogniser to the scripts, a scene
// component kept across scene loads and destroyed only by the restart. For now only its life
// exists (built on first use, destroyed by the restart); the gestures and the script slots come
// with the bridge's own work.
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace zt::camera {

class EasyTouchListener final : public platform::Component {
 public:
  static constexpr const char* kObjectName = "EasyTouchListener";

  // The bridge; without a live one, a new scene object of that name, kept across scene loads.
  static platform::Handle<EasyTouchListener> Instance();
  // Destroys the live bridge's object at once; without one it does nothing (recorded in the
  // trace either way). The next Instance builds a fresh bridge.
  static void Destroy();

  std::string TypeName() const override { return "EasyTouchListener"; }

 private:
  static inline platform::Handle<EasyTouchListener> instance_;
};

}  // namespace zt::camera
