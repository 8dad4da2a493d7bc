#pragma once
// LuaGame: the component that turns the booted framework into the running Lua game. The moment
// it is added (to the boot object, by Main::GotoGame) it keeps its object across scene loads,
// makes sure the Lua environment exists, answers the engine's late sprite-atlas requests through
// the resource manager, preloads the bundle manifest and runs the Lua entry module "Init". It also
// hosts the audio manager's routines, which end with it. The restart destroys it.
#include <functional>
#include <memory>
#include <string>

#include "boot/sprite_atlas_requests.hpp"
#include "platform/engine/component.hpp"

namespace zt::boot {

class LuaGame final : public platform::Component {
 public:
  // The most recently created bootstrap component; reads null once it has been destroyed.
  static platform::Handle<LuaGame> Instance() { return instance_; }

  std::string TypeName() const override { return "LuaGame"; }
  void Awake() override;
  // Unsubscribes the atlas handler, so restarts do not pile up handlers.
  void OnDestroy() override;

  void AddComponents();
  // Asks the resource manager for "atlas/" + atlasName and answers the engine with the result,
  // also when it is null.
  void OnAtlasRequested(const std::string& atlasName, const SpriteAtlasRequests::Callback& callback);

 private:
  static inline platform::Handle<LuaGame> instance_;
  SpriteAtlasRequests::Id atlasSubscription_ = 0;
};

}  // namespace zt::boot
