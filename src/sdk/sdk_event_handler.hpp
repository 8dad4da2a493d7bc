#pragma once
// ZentharoSDKEventHandler: the scene component that receives the platform SDK's messages and
// raises them to the game. For now only its life exists (created on first use, disposed by the
// restart); the events themselves come with the handler's own work.
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace zt::sdk {

class ZentharoSDKEventHandler final : public platform::Component {
 public:
  static constexpr const char* kObjectName = "ZentharoSDKEventHandler";

  // The handler; without a live one, a new scene object of that name with a handler on it.
  static platform::Handle<ZentharoSDKEventHandler> Instance();

  std::string TypeName() const override { return "ZentharoSDKEventHandler"; }
  // Destroys the handler's object at once, with its subscriptions, and forgets the handler: the
  // next Instance builds a fresh one (recorded in the trace).
  void Dispose();

 private:
  static inline platform::Handle<ZentharoSDKEventHandler> mInstance;
};

}  // namespace zt::sdk
