// Lua-driven components: the hooks reach Lua with the table first, the registries, the restart
// guard, the shared release clock and the teardown of all registered components.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "boot/lua_behaviour.hpp"
#include "boot/main.hpp"
#include "boot/resource_access.hpp"
#include "boot_fixture.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"

namespace zt::boot {
namespace {

using platform::GameObject;
using platform::Handle;

// Records every hook as "<name>(<arguments>)" in the global list `calls`, where the instance
// table reads "self" and the component "comp" (without a table, the first argument after it).
constexpr const char* kProbe = R"lua(
local Probe = {}
Probe.__index = Probe
local function show(probe, value)
  if value == nil then return "nil" end
  if value == probe then return "self" end
  if type(value) == "userdata" then return value == probe.component and "comp" or "other" end
  return tostring(value)
end
local function record(probe, name, ...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = show(probe, (select(i, ...))) end
  calls[#calls + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
end
function Probe.New(component)
  calls = calls or {}
  record({}, "New", component.LuaPath)
  return setmetatable({ component = component }, Probe)
end
for _, name in ipairs({ "Awake", "Start", "Update", "LateUpdate", "FixedUpdate", "OnDestroy",
                        "OnApplicationFocus", "OnApplicationPause", "KeyEscape" }) do
  Probe[name] = function(self, ...) record(self or { component = ... }, name, self, ...) end
end
return Probe
)lua";

// Attaches LuaBehaviour components to small Lua scripts and checks which hooks arrive, in what
// order and with which arguments. The constructor packs the scripts and creates the Lua global
// `calls`; a test then adds components, advances frames with Step and compares the list that Calls
// reads back. ClearCalls between phases keeps each comparison to one phase. The components share
// static state, namely the release clock and two registries, one keyed by game object and one by
// template name, so one component's work can show up in checks on another.
class LuaBehaviourTest : public BootTest {
 protected:
  LuaBehaviourTest() {
    WriteScript("game/probe.lua", kProbe);
    WriteScript("game/idle.lua", "return { New = function() return { } end }");
    // Only Awake and the Escape key: no Update of its own.
    WriteScript("game/keys.lua", R"lua(
      return { New = function() return {
        KeyEscape = function(self) calls[#calls + 1] = "KeyEscape" end,
        OnApplicationFocus = function(self, focused) calls[#calls + 1] = "Focus(" .. tostring(focused) .. ")" end,
      } end })lua");
    // The script keys.lua appends to `calls` without creating it, so the list must exist before
    // its first hook runs.
    RunLua("calls = {}");
  }

  std::vector<std::string> Calls() { return EvalLua<std::vector<std::string>>("return calls"); }
  // Installs a new table rather than emptying the old one; the scripts look the global up on each
  // call, so they write to the new list.
  void ClearCalls() { RunLua("calls = {}"); }

  // A boot component that never starts, so tests set its restart flag themselves.
  Handle<Main> IdleMain() {
    auto main = GameObject::Create("Boot")->AddComponent<Main>();
    // Disabled before any frame has passed, so its Start does not run and boot the game.
    main->SetEnabled(false);
    Main::Instance = main;
    return main;
  }
};

TEST_F(LuaBehaviourTest, EveryHookReachesLuaWithTheTableFirst) {
  auto object = GameObject::Create("Hero");
  auto behaviour = LuaBehaviour::AddLuaComponent(object, "game/probe");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"New(game/probe)", "Awake(self,comp)"}));

  ClearCalls();
  // With the fixed step equal to the frame's length, the 0.05 second frame holds exactly one
  // FixedUpdate.
  engine().GetTime().SetFixedDeltaTime(0.05);
  Step(1, 0.05);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Start(self)", "FixedUpdate(self)", "Update(self)",
                                               "LateUpdate(self)"}));

  ClearCalls();
  engine().SetApplicationPause(true);
  engine().SetApplicationFocus(false);  // the notification, then the poll in the next update
  platform::Input::Press(platform::KeyCode::Escape);
  Step(1, 0.05);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"OnApplicationPause(self,true)", "OnApplicationFocus(self,false)",
                                      "FixedUpdate(self)", "Update(self)", "OnApplicationFocus(self,false)",
                                      "KeyEscape(self)", "LateUpdate(self)"}));
  EXPECT_FALSE(behaviour->isFocused);

  ClearCalls();
  // Cleared so that logs[0] below is the first line logged by the destruction.
  platform::Console().ClearEntries();
  platform::DestroyImmediate(*behaviour);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnDestroy(self,comp)"}));
  const auto logs = platform::Console().Messages(platform::LogType::Log);
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs[0].find("LuaBehaviour OnDestroy: game/probe"), std::string::npos);
}

TEST_F(LuaBehaviourTest, OneComponentPerPathAndTheLatestPerObjectInTheList) {
  auto object = GameObject::Create("Hero");
  auto first = LuaBehaviour::AddLuaComponent(object, "game/probe");
  // The same path on the same object returns the existing component; the unchanged call list shows
  // that no second Lua table was built.
  auto again = LuaBehaviour::AddLuaComponent(object, "game/probe");
  EXPECT_EQ(first, again);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"New(game/probe)", "Awake(self,comp)"}));

  auto second = LuaBehaviour::AddLuaComponent(object, "game/idle");
  EXPECT_NE(first, second);
  EXPECT_EQ(object->GetComponents<LuaBehaviour>().size(), 2u);
  // The list holds one entry per game object, so the second path takes over the entry while both
  // components stay on the object.
  ASSERT_EQ(LuaBehaviour::BehaviourList().Size(), 1u);
  EXPECT_EQ(*LuaBehaviour::BehaviourList().Find(object), second);
}

TEST_F(LuaBehaviourTest, ATableWithoutUpdateStillGetsTheFocusPollAndTheEscapeKey) {
  auto object = GameObject::Create("Menu");
  LuaBehaviour::AddLuaComponent(object, "game/keys");
  Step();
  // Writing the state directly sends no notification, so only the poll can notice the change and
  // Focus(false) arrives once, not twice as after SetApplicationFocus.
  platform::Application::State().isFocused = false;  // a focus change the engine did not announce
  platform::Input::Press(platform::KeyCode::Escape);
  Step();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Focus(false)", "KeyEscape"}));
}

TEST_F(LuaBehaviourTest, NothingReachesLuaWhileTheBootComponentRestarts) {
  auto main = IdleMain();
  auto object = GameObject::Create("Hero");
  LuaBehaviour::AddLuaComponent(object, "game/probe");
  Step();
  const double clock = LuaBehaviour::currentTimer;
  ClearCalls();

  main->isRestart = true;
  engine().SetApplicationFocus(false);
  engine().SetApplicationPause(true);
  // Three half-second frames would move the release clock if the restart guard did not also stop
  // it.
  Step(3, 0.5);
  EXPECT_EQ(Calls(), std::vector<std::string>{});
  EXPECT_EQ(LuaBehaviour::currentTimer, clock);

  main->isRestart = false;
  // Clearing the flag is enough for hooks to flow again; the component needs no new registration.
  Step();
  EXPECT_NE(Calls(), std::vector<std::string>{});
}

TEST_F(LuaBehaviourTest, EveryLiveComponentAdvancesTheReleaseClockAndTriggersOnItsOwnSchedule) {
  std::vector<double> passes;
  Resources().realeaseBundleHandle = [&passes](double clock) { passes.push_back(clock); };
  LuaBehaviour::AddLuaComponent(GameObject::Create("A"), "game/idle");
  LuaBehaviour::AddLuaComponent(GameObject::Create("B"), "game/idle");

  // Both components add the frame's second to the one shared clock, so five frames make 5 * 2 =
  // 10.
  Step(5, 1.0);  // the clock reaches 10: not yet more than 10 past either component's last pass
  EXPECT_DOUBLE_EQ(LuaBehaviour::currentTimer, 10.0);
  EXPECT_TRUE(passes.empty());
  Step(1, 1.0);
  // In the sixth frame the first component moves the clock to 11 and triggers, then the second
  // moves it to 12 and triggers too. Each remembers its own last pass, so one pass does not hold
  // back the other.
  EXPECT_EQ(passes, (std::vector<double>{11.0, 12.0}));

  // A component that starts while the clock is past 10 triggers a pass in its first late update.
  LuaBehaviour::AddLuaComponent(GameObject::Create("C"), "game/idle");
  passes.clear();
  Step(1, 1.0);
  // Three components now take the clock from 12 to 13, 14 and 15. The older two are only 2 past
  // their passes at 11 and 12, while the new one has no pass behind it and triggers at 15.
  EXPECT_EQ(passes, (std::vector<double>{15.0}));
}

TEST_F(LuaBehaviourTest, TheClockKeepsAdvancingLateInALongSession) {
  LuaBehaviour::currentTimer = 600000.0;  // about a week of play with one component
  LuaBehaviour::AddLuaComponent(GameObject::Create("A"), "game/idle");
  // The step of about 0.0286 is chosen to get lost in single precision: near 600000 floats lie
  // 0.0625 apart, so adding less than half of that rounds back to the old value. The clock has to
  // be a double to move.
  Step(1, 1.0 / 35.0);
  EXPECT_GT(LuaBehaviour::currentTimer, 600000.0);
}

TEST_F(LuaBehaviourTest, ATableThatCannotBeBuiltLeavesAnInertUnregisteredComponent) {
  auto object = GameObject::Create("Broken");
  WriteScript("game/nonew.lua", "return {}");
  // One module does not exist, the other loads but has no New function.
  for (const char* path : {"game/missing", "game/nonew"}) {
    EXPECT_THROW(LuaBehaviour::AddLuaComponent(object, path), std::exception) << path;
  }
  // The throw does not take the component off the object: one remains for each failed path, though
  // neither is registered.
  EXPECT_EQ(object->GetComponents<LuaBehaviour>().size(), 2u);
  EXPECT_EQ(LuaBehaviour::BehaviourList().Size(), 0u);
  Step(2);  // no table, no hooks, no failure
  for (const auto& entry : platform::Console().Entries()) EXPECT_NE(entry.type, platform::LogType::Exception);

  // From Lua the error reaches the caller.
  RunLua(R"(
    local ok, err = pcall(Zentharo.LuaBehaviour.AddLuaComponent, Engine.GameObject.New("X"), "game/missing")
    assert(not ok and tostring(err):find("module 'game/missing' not found"), tostring(err))
  )");
}

TEST_F(LuaBehaviourTest, AnErrorInAHookIsLoggedAndTheHookRunsAgainNextFrame) {
  WriteScript("game/faulty.lua", R"(
    return { New = function() return { Update = function(self)
      updates = (updates or 0) + 1
      error("update " .. updates .. " failed")
    end } end })");
  LuaBehaviour::AddLuaComponent(GameObject::Create("Faulty"), "game/faulty");
  Step(2);
  EXPECT_EQ(EvalLua<int>("return updates"), 2);
  int failures = 0;
  for (const auto& entry : platform::Console().Entries())
    if (entry.type == platform::LogType::Exception &&
        entry.message.find("faulty.lua:4: update") != std::string::npos)
      ++failures;
  EXPECT_EQ(failures, 2);
}

TEST_F(LuaBehaviourTest, CreateRegistersByTemplateNameAndGetBehaviourFindsIt) {
  std::vector<std::string> instantiated;
  // Replaces prefab loading with a plain object named like a clone, and an empty handle for
  // "missing", which makes Create fail.
  Resources().instantiatePrefab = [&instantiated](const std::string& name) {
    instantiated.push_back(name);
    return name == "missing" ? Handle<GameObject>{} : GameObject::Create(name + "(Clone)");
  };
  // The object carries the clone's name, but the registry key is the template name given to
  // Create.
  RunLua(R"lua(
    local object = Zentharo.LuaBehaviour.Create("ui/panel", "game/idle")
    assert(object.name == "ui/panel(Clone)")
    assert(Zentharo.LuaBehaviour.GetBehaviour("ui/panel").gameObject == object)
    assert(Zentharo.LuaBehaviour.Behaviours["ui/panel"].LuaPath == "game/idle")
    assert(not pcall(Zentharo.LuaBehaviour.GetBehaviour, "never"))
    assert(not pcall(Zentharo.LuaBehaviour.Create, "missing", "game/idle"))
  )lua");
  EXPECT_EQ(instantiated, (std::vector<std::string>{"ui/panel", "missing"}));
  EXPECT_THROW(LuaBehaviour::GetBehaviour("never"), std::out_of_range);

  // After the teardown a name used before registers the new component.
  auto before = LuaBehaviour::GetBehaviour("ui/panel");
  // The teardown empties the name registry as well, so the old name throws until Create registers
  // it again.
  LuaBehaviour::DisposeLuaTable();
  EXPECT_THROW(LuaBehaviour::GetBehaviour("ui/panel"), std::out_of_range);
  LuaBehaviour::Create("ui/panel", "game/idle");
  auto after = LuaBehaviour::GetBehaviour("ui/panel");
  EXPECT_TRUE(after);
  EXPECT_NE(after, before);
}

TEST_F(LuaBehaviourTest, ScriptsSeeTheRegistriesLiveWithoutTheirDeadEntries) {
  // Fetched before any component exists, so the checks below pass only if the list is a live view
  // and not a snapshot.
  RunLua("list = Zentharo.LuaBehaviour.BehaviourList");
  auto hero = GameObject::Create("Hero");
  auto kept = LuaBehaviour::AddLuaComponent(hero, "game/idle");
  auto gone = LuaBehaviour::AddLuaComponent(GameObject::Create("Ghost"), "game/idle");
  // Leaves a dead entry under the Ghost object, which the length and the pairs loop in the script
  // must both leave out.
  platform::DestroyImmediate(*gone);
  // Hands the object to Lua as a global, so the script can use it as a key into the list.
  lua::Stack<Handle<GameObject>>::Push(lua::LuaModule::Instance().L(), hero);
  lua_setglobal(lua::LuaModule::Instance().L(), "hero");
  RunLua(R"lua(
    assert(#list == 1 and list[hero].LuaPath == "game/idle")
    local seen = 0
    for object, behaviour in pairs(list) do seen = seen + 1 assert(object == hero) end
    assert(seen == 1)
    assert(not pcall(function() list[hero] = nil end))
  )lua");
  EXPECT_EQ(*LuaBehaviour::BehaviourList().Find(hero), kept);
}

TEST_F(LuaBehaviourTest, DisposeLuaTableDestroysEveryRegisteredComponentWithoutItsTable) {
  auto a = LuaBehaviour::AddLuaComponent(GameObject::Create("A"), "game/probe");
  auto b = LuaBehaviour::AddLuaComponent(GameObject::Create("B"), "game/probe");
  auto gone = LuaBehaviour::AddLuaComponent(GameObject::Create("C"), "game/idle");
  platform::DestroyImmediate(*gone);  // a dead entry stays in the list and is skipped
  ClearCalls();

  LuaBehaviour::DisposeLuaTable();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnDestroy(nil,comp)", "OnDestroy(nil,comp)"}));
  // The handles test false once their components are destroyed, so the teardown removed the
  // components and not only their registry entries.
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(LuaBehaviour::BehaviourList().Size(), 0u);
  EXPECT_EQ(LuaBehaviour::Behaviours().Size(), 0u);
}

}  // namespace
}  // namespace zt::boot
