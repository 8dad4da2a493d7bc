#pragma once
// LuaBehaviour: the component through which a Lua table becomes the behaviour of a scene object.
// It builds the table with the Lua module's "New"(component), looks the table's hooks up once by
// their fixed names and forwards the engine callbacks to them, the table first:
//   awake step      "Awake"(table, component)        start          "Start"(table)
//   update          "Update"(table), focus poll, Escape key -> "KeyEscape"(table)
//   late update     "LateUpdate"(table), then the shared release clock
//   fixed step      "FixedUpdate"(table)
//   focus / pause   "OnApplicationFocus"(table, hasFocus) / "OnApplicationPause"(table, paused)
//   destroy         "OnDestroy"(table, component)
// A hook the table does not define is skipped. The per-frame hooks, focus and pause stop while
// the boot component restarts. An error raised in a hook propagates out of that callback.
#include <string>

#include "boot/ordered_registry.hpp"
#include "lua/kit.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

namespace zt::boot {

class LuaBehaviour final : public platform::Component {
 public:
  using Handle = platform::Handle<LuaBehaviour>;
  using ObjectHandle = platform::Handle<platform::GameObject>;

  // Components made by Create, by object template name.
  static OrderedRegistry<std::string, Handle>& Behaviours();
  // Components attached by AddLuaComponent, by their scene object. Destroying a component does
  // not remove it: its entry reads dead and is skipped.
  static OrderedRegistry<ObjectHandle, Handle>& BehaviourList();

  // The shared release clock in seconds of scaled time, advanced by every live component's late
  // update; never reset. Double precision, so it keeps advancing in long sessions.
  static inline double currentTimer = 0;

  // Instantiates the object template, attaches a component for `luaPath` and registers it under
  // the template name (replacing an earlier entry). Returns the new object.
  static ObjectHandle Create(const std::string& templateName, const std::string& luaPath);
  // The component registered under the template name; throws for a name never registered.
  static Handle GetBehaviour(const std::string& templateName);
  // The component of `object` with exactly this path, or a new one whose table is built now.
  static Handle AddLuaComponent(const ObjectHandle& object, const std::string& luaPath);
  // Releases the tables of all registered components and destroys them; empties both registries.
  static void DisposeLuaTable();

  std::string LuaPath;
  double lastGcTimer = 0;
  int intervalTimer = 10;
  bool isFocused = true;

  const lua::Table& CacheTable() const { return _cacheTable; }

  std::string TypeName() const override { return "LuaBehaviour"; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

  // Builds the table through CreateByNew and looks up the hooks.
  void Init();
  // The release clock of one late update.
  void BundleSelfReleaseMapHandle();

 private:
  void AwakeStep();
  bool Restarting() const;
  bool Forwarding() const { return !Restarting() && !_cacheTable.IsNil(); }
  template <class... A>
  void CallHook(const lua::Function& hook, const A&... args) const {
    if (!hook.IsNil()) hook.Call(_cacheTable, args...);
  }
  void DropReferences();

  lua::Table _cacheTable;
  lua::Function awake_, start_, update_, lateUpdate_, fixedUpdate_, onDestroy_, onApplicationFocus_,
      onApplicationPause_, keyEscape_;
};

}  // namespace zt::boot
