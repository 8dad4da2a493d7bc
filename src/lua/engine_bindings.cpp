/*
 * Fills a Lua state with the tables under "Engine" and replaces Lua's global print. Each helper
 * chains ClassBinder calls that pair a script name with a platform function or a small lambda,
 * which adapts optional arguments, enums and null pointers. No state is kept here, so
 * RegisterEngineBindings works on whichever state it is given. It runs the helpers in a fixed
 * order, since later bindings build on the scene types.
 */
#include "lua/engine_bindings.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "lua/kit.hpp"
#include "lua/script_print.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"

namespace zt::lua {
namespace {

using namespace zt::platform;

// print(...) joins its arguments' tostring with tabs and writes one console line. The globals it
// needs are captured when installed, so scripts replacing them later do not change print.
constexpr std::string_view kPrint = R"(
local write = ...
local tostring, select, concat = tostring, select, table.concat
print = function(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  write(concat(parts, "\t"))
end
)";

// Quit() without an argument passes exit code 0, while Quit(3) passes 3. The platform enum reaches
// scripts as a plain integer. Only targetFrameRate is given a setter.
void RegisterApplication(lua_State* L) {
  ClassBinder<void>(L, "Engine", "Application")
      .Static("Quit", [](std::optional<int> code) { Application::Quit(code.value_or(0)); })
      .StaticProperty("platform", [] { return static_cast<int>(Application::Platform()); })
      .StaticProperty("isEditor", &Application::IsEditor)
      .StaticProperty("isMobilePlatform", &Application::IsMobilePlatform)
      .StaticProperty("isFocused", &Application::IsFocused)
      .StaticProperty("persistentDataPath", &Application::PersistentDataPath)
      .StaticProperty("streamingAssetsPath", &Application::StreamingAssetsPath)
      .StaticProperty("productName", &Application::ProductName)
      .StaticProperty("identifier", &Application::Identifier)
      .StaticProperty("version", &Application::Version)
      .StaticProperty("targetFrameRate", &Application::TargetFrameRate, &Application::SetTargetFrameRate);
}

// Getters are bound as functions, not as values read once here. timeScale alone also has a setter.
void RegisterTime(lua_State* L) {
  ClassBinder<void>(L, "Engine", "Time")
      .StaticProperty("deltaTime", &Time::DeltaTime)
      .StaticProperty("unscaledDeltaTime", &Time::UnscaledDeltaTime)
      .StaticProperty("time", &Time::ScaledTime)
      .StaticProperty("unscaledTime", &Time::UnscaledTime)
      .StaticProperty("realtimeSinceStartup", &Time::RealtimeSinceStartup)
      .StaticProperty("frameCount", &Time::FrameCount)
      .StaticProperty("fixedDeltaTime", &Time::FixedDeltaTime)
      .StaticProperty("timeScale", &Time::TimeScale, &Time::SetTimeScale);
}

void RegisterScreenAndInput(lua_State* L) {
  ClassBinder<void>(L, "Engine", "Screen")
      .StaticProperty("width", &Screen::Width)
      .StaticProperty("height", &Screen::Height)
      .StaticProperty("dpi", &Screen::Dpi);
  // Keys arrive as integers and are cast to KeyCode, so the numbers scripts use must equal the
  // enum's values.
  ClassBinder<void>(L, "Engine", "Input")
      .Static("GetKey", [](int key) { return Input::GetKey(static_cast<KeyCode>(key)); })
      .Static("GetKeyDown", [](int key) { return Input::GetKeyDown(static_cast<KeyCode>(key)); })
      .Static("GetKeyUp", [](int key) { return Input::GetKeyUp(static_cast<KeyCode>(key)); });
}

// EngineObject is bound before GameObject and Component, which both name it as their base.
void RegisterSceneTypes(lua_State* L) {
  ClassBinder<EngineObject>(L, "Engine", "Object")
      .Method("GetInstanceID", [](const EngineObject& o) { return o.InstanceId(); })
      .Property("TypeName", [](const EngineObject& o) { return o.TypeName(); })
      // nil and destroyed objects are ignored, as the engine does.
      .Static("Destroy",
              [](EngineObject* o) {
                // A pointer parameter can be null, so it is tested before the dereference.
                // DontDestroyOnLoad takes a reference instead and needs an actual object.
                if (o) Destroy(*o);
              })
      .Static("DestroyImmediate",
              [](EngineObject* o) {
                if (o) DestroyImmediate(*o);
              })
      .Static("DontDestroyOnLoad", [](EngineObject& o) { DontDestroyOnLoad(o); });

  ClassBinder<GameObject>(L, "Engine", "GameObject")
      .Base<EngineObject>()
      .Static("New",
              [](std::optional<std::string> name) {
                // Only a missing name gets the default: New() creates "New Game Object", but
                // New("") keeps the empty name.
                return GameObject::Create(name.value_or("New Game Object"));
              })
      .Static("Find", [](std::string_view nameOrPath) { return GameObject::Find(nameOrPath); })
      .Property(
          "name", [](const GameObject& o) { return o.Name(); },
          [](GameObject& o, std::string name) { o.SetName(std::move(name)); })
      .Property(
          "layer", [](const GameObject& o) { return o.Layer(); },
          [](GameObject& o, int layer) { o.SetLayer(layer); })
      .Property("activeSelf", [](const GameObject& o) { return o.ActiveSelf(); })
      .Property("activeInHierarchy", [](const GameObject& o) { return o.ActiveInHierarchy(); })
      .Method("SetActive", [](GameObject& o, bool active) { o.SetActive(active); });

  ClassBinder<Component>(L, "Engine", "Component")
      .Base<EngineObject>()
      .Property("gameObject", [](const Component& c) { return c.OwnerHandle(); })
      .Property(
          "enabled", [](const Component& c) { return c.Enabled(); },
          [](Component& c, bool on) { c.SetEnabled(on); });
}

}  // namespace

void RegisterEngineBindings(lua_State* L) {
  RegisterApplication(L);
  RegisterTime(L);
  RegisterScreenAndInput(L);
  // Must precede RegisterRoutineBindings, which adds the coroutine members to Engine.Component.
  RegisterSceneTypes(L);
  RegisterRoutineBindings(L);
  RegisterValueTypes(L);
  // The std::function is pushed as a Lua function and becomes the chunk's `write`. print("a", nil,
  // 3) writes "a", "nil" and "3" joined by tabs, because select("#") counts nils too; print()
  // writes an empty line.
  Load(L, kPrint, "=print").Call(std::function<void(std::string)>([](std::string line) {
    // Stays alive until the Log call below has returned.
    ScriptPrintScope scope;
    Console().Log(line);
  }));
}

}  // namespace zt::lua
