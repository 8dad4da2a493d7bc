// Script bindings of the boot layer. Lua sees:
//   - Main.Instance (read and write), Main.Restarted(); on the instance isRestart, sArea (a table
//     {x, y, width, height}), _DebugConsole, and the methods. _dataCache is a read-only live map
//     (src/lua/README.md); scripts change it through SetData and DelData.
//   - LuaBehaviour.Behaviours and BehaviourList are read-only live maps of their live entries;
//     currentTimer reads and writes the shared clock.
//   - XLuaEvent.CallEvent(name, args) takes the arguments as a list (or nil for none).
#include "boot/lua_bindings.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "boot/debugger.hpp"
#include "boot/lua_behaviour.hpp"
#include "boot/lua_game.hpp"
#include "boot/main.hpp"
#include "boot/ordered_registry_live.hpp"
#include "boot/xlua_event.hpp"
#include "lua/kit.hpp"

namespace zt::boot {
namespace {

using lua::ClassBinder;

// Scripts get a fresh table of four numbers on each read of sArea. Changing a field in it does not
// affect the component, so a script has to read the property again to see a new area.
std::map<std::string, float> RectTable(const platform::Rect& r) {
  return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

// SetData, GetData and DelData are static in C++ but bound as instance methods, so scripts call
// them on an instance, which the lambdas ignore. Assigning Main.Instance from a script changes the
// handle that the update and UI hooks look up.
void RegisterMain(lua_State* L) {
  ClassBinder<Main>(L, "Zentharo", "Main")
      .Base<platform::Component>()
      .StaticProperty(
          "Instance", [] { return Main::Instance; },
          [](platform::Handle<Main> main) { Main::Instance = main; })
      .Static("Restarted", &Main::Restarted)
      .StaticContainer("_dataCache", &Main::DataCache)
      .Property("isRestart", &Main::isRestart)
      .Property("sArea", [](const Main& main) { return RectTable(main.sArea); })
      .Property("_DebugConsole", &Main::_DebugConsole)
      .Method("InitMain", &Main::InitMain)
      .Method("StartCheckUpdate", &Main::StartCheckUpdate)
      .Method("GotoGame", &Main::GotoGame)
      .Method("FinishHotUpdate", &Main::FinishHotUpdate)
      .Method("Restart", &Main::Restart)
      .Method("executeRestart", &Main::executeRestart)
      .Method("StopGameService", &Main::StopGameService)
      .Method("SetData",
              [](Main&, const std::string& key, const std::string& value) { Main::SetData(key, value); })
      .Method("GetData", [](const Main&, const std::string& key) { return Main::GetData(key); })
      .Method("DelData", [](Main&, const std::string& key) { Main::DelData(key); })
      .Method("OnShowDebugLogWindow", &Main::OnShowDebugLogWindow)
      .Method("OnHideDebugLogWindow", &Main::OnHideDebugLogWindow);
}

// Instance is bound with a getter alone, so scripts can read the game component but not replace
// it, unlike Main.Instance.
void RegisterLuaGame(lua_State* L) {
  ClassBinder<LuaGame>(L, "Zentharo", "LuaGame")
      .Base<platform::Component>()
      .StaticProperty("Instance", &LuaGame::Instance);
}

// The currentTimer property is bound to the static variable itself. A script that writes it moves
// the clock for every live component and for the timed bundle release, which reads the same
// variable through the resources hook.
void RegisterLuaBehaviour(lua_State* L) {
  // The lambdas for the two registries spell out a reference return type. Without it they would
  // return a copy, and the live map would show a snapshot instead of the registry that Create and
  // AddLuaComponent fill.
  ClassBinder<LuaBehaviour>(L, "Zentharo", "LuaBehaviour")
      .Base<platform::Component>()
      .Static("Create", &LuaBehaviour::Create)
      .Static("GetBehaviour", &LuaBehaviour::GetBehaviour)
      .Static("AddLuaComponent", &LuaBehaviour::AddLuaComponent)
      .Static("DisposeLuaTable", &LuaBehaviour::DisposeLuaTable)
      .StaticContainer(
          "Behaviours", []() -> const auto& { return LuaBehaviour::Behaviours(); })
      .StaticContainer(
          "BehaviourList", []() -> const auto& { return LuaBehaviour::BehaviourList(); })
      .StaticProperty("currentTimer", &LuaBehaviour::currentTimer)
      .Property("LuaPath", &LuaBehaviour::LuaPath);
}

void RegisterXLuaEvent(lua_State* L) {
  lua::EnumBinder(L, "Zentharo", "XluaEventType").Value("LoginSuccess", XluaEventType::LoginSuccess);
  // Bound to void because the class has no instances for scripts to hold; its entries are plain
  // functions.
  ClassBinder<void>(L, "Zentharo", "XLuaEvent")
      .Static("AddEvent", [](const std::string& name,
                             lua::Function callback) { XLuaEvent::AddEvent(name, std::move(callback)); })
      .Static("CallEvent",
              [](const std::string& name, std::optional<std::vector<lua::Ref>> args) {
                // Nil becomes an empty list, so CallEvent receives a vector either way: {5, "a"}
                // arrives as two references, nil as none.
                XLuaEvent::CallEvent(name, args.value_or(std::vector<lua::Ref>{}));
              })
      .Static("DelEvent", [](const std::string& name) { XLuaEvent::DelEvent(name); })
      .Static("Clear", &XLuaEvent::Clear);
}

// The assignable switches do not read back what was written: after a script sets LuaDebugEnable to
// true, reading it still gives false. HotReloadUIEnable has a getter alone, because its setter
// takes two arguments and a property assignment carries one value, so it is bound as a function.
void RegisterDebugger(lua_State* L) {
  ClassBinder<void>(L, "Zentharo.Debugger", "Debugger")
      .StaticProperty("LuaDebugEnable", &Debugger::LuaDebugEnable, &Debugger::SetLuaDebugEnable)
      .StaticProperty("ConnectType", &Debugger::ConnectType, &Debugger::SetConnectType)
      .StaticProperty("HotReloadUIEnable", &Debugger::HotReloadUIEnable)
      .Static("SetHotReloadUIEnable", &Debugger::SetHotReloadUIEnable);
}

}  // namespace

// Runs for each new Lua environment through the setup list that InstallLuaHooks fills. A class
// left out here is missing from scripts even if its own register function exists.
void RegisterBootBindings(lua_State* L) {
  RegisterMain(L);
  RegisterLuaGame(L);
  RegisterLuaBehaviour(L);
  RegisterXLuaEvent(L);
  RegisterDebugger(L);
}

}  // namespace zt::boot
