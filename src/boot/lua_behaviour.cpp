/*
 * Ties a scene component to a Lua table: the table is created from LuaPath, its hooks are looked
 * up once and kept, and engine callbacks are forwarded to them. AddLuaComponent sets the path only
 * after the engine has added the component, then runs the awake step itself. Two registries, by
 * template name and by object, find the behaviours until DisposeLuaTable destroys the listed ones
 * and empties both. Focus and pause callbacks are dropped while Main is restarting.
 */
#include "boot/lua_behaviour.hpp"

#include <stdexcept>

#include "boot/main.hpp"
#include "boot/resource_access.hpp"
#include "logging/log.hpp"
#include "lua/lua_module.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"

namespace zt::boot {
namespace {

// The table's function of that name, or an empty reference when it has none. A value that is
// not callable is an error of the script.
lua::Function HookOf(const lua::Table& table, const char* name) {
  lua::Ref value = table.Get(name);
  if (value.IsNil()) return {};
  return lua::Function(std::move(value));
}

}  // namespace

OrderedRegistry<std::string, LuaBehaviour::Handle>& LuaBehaviour::Behaviours() {
  static OrderedRegistry<std::string, Handle> registry;
  return registry;
}

OrderedRegistry<LuaBehaviour::ObjectHandle, LuaBehaviour::Handle>& LuaBehaviour::BehaviourList() {
  static OrderedRegistry<ObjectHandle, Handle> registry;
  return registry;
}

LuaBehaviour::ObjectHandle LuaBehaviour::Create(const std::string& templateName, const std::string& luaPath) {
  ObjectHandle object = InstantiatePrefab(templateName);
  if (!object) throw std::runtime_error("LuaBehaviour.Create: no object template '" + templateName + "'");
  Handle behaviour = AddLuaComponent(object, luaPath);
  // Registered after the script's Awake has run, so Awake cannot yet find this behaviour under the
  // template name.
  Behaviours().Set(templateName, behaviour);
  return object;
}

LuaBehaviour::Handle LuaBehaviour::GetBehaviour(const std::string& templateName) {
  const Handle* found = Behaviours().Find(templateName);
  if (found == nullptr)
    throw std::out_of_range("LuaBehaviour.GetBehaviour: no behaviour registered under '" + templateName +
                            "'");
  // The name is known, but the handle reads null if the component has been destroyed since.
  return *found;
}

LuaBehaviour::Handle LuaBehaviour::AddLuaComponent(const ObjectHandle& object, const std::string& luaPath) {
  if (!object)
    throw platform::DeadHandleError("LuaBehaviour.AddLuaComponent: the object is null or destroyed");
  // An object holds one behaviour per path: adding the same path again returns the first one and
  // does not run Awake a second time.
  for (const auto& existing : object->GetComponents<LuaBehaviour>())
    if (existing->LuaPath == luaPath) return existing;
  // The engine's awake step runs inside the add, while the path is still empty: it does nothing.
  Handle behaviour = object->AddComponent<LuaBehaviour>();
  behaviour->LuaPath = luaPath;
  // With the path set, this creates the table and calls the script's Awake, before the object is
  // in the registry.
  behaviour->AwakeStep();
  BehaviourList().Set(object, behaviour);
  return behaviour;
}

void LuaBehaviour::DisposeLuaTable() {
  // A copy: destroying runs Lua, which may reach the registries.
  const auto entries = BehaviourList().Entries();
  for (const auto& [object, handle] : entries) {
    LuaBehaviour* behaviour = handle.Get();
    // A component destroyed earlier, perhaps by the Lua code of a previous entry, reads null and
    // is skipped.
    if (behaviour == nullptr) continue;
    // Releases the table before the component is destroyed. The hook references stay in place
    // here; OnDestroy drops them.
    lua::Table table = std::move(behaviour->_cacheTable);
    behaviour->_cacheTable = {};
    table.Reset();
    platform::DestroyImmediate(*behaviour);
  }
  BehaviourList().Clear();
  Behaviours().Clear();
}

void LuaBehaviour::Awake() {
  AwakeStep();
}

void LuaBehaviour::AwakeStep() {
  if (LuaPath.empty()) return;
  Init();
  CallHook(awake_, platform::HandleOf(this));
}

void LuaBehaviour::Init() {
  _cacheTable = lua::LuaModule::Instance().CreateByNew(LuaPath, platform::HandleOf(this));
  // Without a table the hooks stay empty. A table lacking one of the names leaves just that hook
  // empty, while a value that cannot be called is an error.
  if (_cacheTable.IsNil()) return;
  awake_ = HookOf(_cacheTable, "Awake");
  start_ = HookOf(_cacheTable, "Start");
  update_ = HookOf(_cacheTable, "Update");
  lateUpdate_ = HookOf(_cacheTable, "LateUpdate");
  fixedUpdate_ = HookOf(_cacheTable, "FixedUpdate");
  onDestroy_ = HookOf(_cacheTable, "OnDestroy");
  onApplicationFocus_ = HookOf(_cacheTable, "OnApplicationFocus");
  onApplicationPause_ = HookOf(_cacheTable, "OnApplicationPause");
  keyEscape_ = HookOf(_cacheTable, "KeyEscape");
}

// With no Main alive this counts as not restarting.
bool LuaBehaviour::Restarting() const {
  const Main* main = Main::Instance.Get();
  return main != nullptr && main->isRestart;
}

void LuaBehaviour::Start() {
  CallHook(start_);
  lastGcTimer = 0;
}

void LuaBehaviour::Update() {
  if (!Forwarding()) return;
  CallHook(update_);
  const bool focused = platform::Application::IsFocused();
  // Compares with the last state seen, so the script hears of a change once and not on each frame.
  if (focused != isFocused) {
    platform::Console().Log(std::string("LuaBehaviour focus changed: ") + (focused ? "True" : "False"));
    isFocused = focused;
    CallHook(onApplicationFocus_, isFocused);
  }
  if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) CallHook(keyEscape_);
}

void LuaBehaviour::LateUpdate() {
  if (!Forwarding()) return;
  CallHook(lateUpdate_);
  BundleSelfReleaseMapHandle();
}

void LuaBehaviour::FixedUpdate() {
  if (!Forwarding()) return;
  CallHook(fixedUpdate_);
}

void LuaBehaviour::OnApplicationFocus(bool hasFocus) {
  if (Restarting()) return;
  CallHook(onApplicationFocus_, hasFocus);
}

void LuaBehaviour::OnApplicationPause(bool paused) {
  if (Restarting()) return;
  CallHook(onApplicationPause_, paused);
}

// Adds up frame time and releases once more than intervalTimer has passed since the last release.
// The mark moves to the current time, so one very long frame causes a single release, not several
// to catch up.
void LuaBehaviour::BundleSelfReleaseMapHandle() {
  currentTimer += platform::Time::DeltaTime();
  if (currentTimer - lastGcTimer > intervalTimer) {
    lastGcTimer = currentTimer;
    RealeaseBundleHandle(currentTimer);
  }
}

void LuaBehaviour::OnDestroy() {
  logging::Log::Info("LuaBehaviour OnDestroy: {0}", LuaPath);
  // Drops the references when the function is left, even if the script's OnDestroy throws. They
  // must last until then, because the hook being called is one of them.
  struct DropOnExit {
    LuaBehaviour* self;
    ~DropOnExit() { self->DropReferences(); }
  } drop{this};
  CallHook(onDestroy_, platform::HandleOf(this));
}

// Emptying the table and the nine hooks ends this component's hold on the Lua objects, so Lua may
// collect them.
void LuaBehaviour::DropReferences() {
  _cacheTable = {};
  for (lua::Function* hook : {&awake_, &start_, &update_, &lateUpdate_, &fixedUpdate_, &onDestroy_,
                              &onApplicationFocus_, &onApplicationPause_, &keyEscape_})
    *hook = {};
}

}  // namespace zt::boot
