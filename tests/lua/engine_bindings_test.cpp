// The engine facts scripts use (Engine.*), and print routed to the engine console.
#include <gtest/gtest.h>

#include <string>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "lua/script_print.hpp"
#include "lua_fixture.hpp"
#include "platform/core/log_console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "support/engine_fixture.hpp"

namespace zt::lua {
namespace {

using namespace zt::platform;

// Gives the tests a component class that RegisterEngineBindings does not know. Its binding adds no
// members, so whatever scripts reach on it comes through Component.
class Probe final : public Component {
 public:
  std::string TypeName() const override { return "Probe"; }
};

// EngineTest is the base and state_ a member of LuaTestOn, so the engine fixture is constructed
// before the Lua state and destroyed after it.
class EngineBindingsTest : public zt::testing::LuaTestOn<zt::testing::EngineTest> {
 protected:
  // The engine bindings come first because Probe names Component as its base, and this fixture
  // does not bind Component itself.
  EngineBindingsTest() {
    RegisterEngineBindings(state_);
    ClassBinder<Probe>(state_, "Test", "Probe").Base<Component>();
  }
};

TEST_F(EngineBindingsTest, TimeFollowsTheFramesAndTheScaleIsWritable) {
  Step(3, 0.05);
  EXPECT_EQ(Run<std::int64_t>("return Engine.Time.frameCount"), 3);
  EXPECT_DOUBLE_EQ(Run<double>("return Engine.Time.deltaTime"), 0.05);
  // Three frames of 0.05 are added up in binary floating point, so the sum is compared with a
  // tolerance instead of exactly.
  EXPECT_NEAR(Run<double>("return Engine.Time.time"), 0.15, 1e-12);

  // The scale applies to frames stepped after the write: a step of 0.1 at scale 0.5 gives a
  // deltaTime of 0.05, while unscaledDeltaTime stays 0.1.
  Run("Engine.Time.timeScale = 0.5");
  EXPECT_DOUBLE_EQ(Time::TimeScale(), 0.5);
  Step(1, 0.1);
  EXPECT_DOUBLE_EQ(Run<double>("return Engine.Time.deltaTime"), 0.05);
  EXPECT_DOUBLE_EQ(Run<double>("return Engine.Time.unscaledDeltaTime"), 0.1);
  // A negative scale raises a Lua error; the wording is left open here.
  EXPECT_NE(ErrorOf("Engine.Time.timeScale = -1"), "");
}

TEST_F(EngineBindingsTest, ApplicationFactsAndQuit) {
  Application::State().identifier = "com.example.game";
  EXPECT_EQ(Run<std::string>("return Engine.Application.identifier"), "com.example.game");
  // Scripts see the platform as a plain integer, hence the cast of the enum value.
  EXPECT_EQ(Run<int>("return Engine.Application.platform"), static_cast<int>(RuntimePlatform::Android));
  Run("Engine.Application.targetFrameRate = 35");
  EXPECT_EQ(Application::TargetFrameRate(), 35);

  EXPECT_FALSE(Application::QuitRequested());
  // Quit only records a request with its exit code, which is why the test can go on and read it
  // back.
  Run("Engine.Application.Quit(3)");
  ASSERT_TRUE(Application::State().quit.has_value());
  EXPECT_EQ(Application::State().quit->code, 3);
}

TEST_F(EngineBindingsTest, ScriptsCreateFindAndDestroySceneObjects) {
  // A rename takes effect in Find at once: the old name gives nil, the new one the same object.
  // Layer 8 is accepted and 32 raises an error, which pcall catches so that the chunk goes on.
  // Destroying nil is no error. The global kept carries the object over to the later chunks.
  Run(R"(
    local a = Engine.GameObject.New("Alpha")
    assert(Engine.GameObject.Find("Alpha") == a)
    a.name = "Beta"
    assert(Engine.GameObject.Find("Alpha") == nil and Engine.GameObject.Find("Beta") == a)
    a:SetActive(false)
    assert(a.activeSelf == false)
    assert(a.layer == 0)
    a.layer = 8
    assert(a.layer == 8)
    assert(not pcall(function() a.layer = 32 end))
    Engine.Object.Destroy(nil)
    kept = a
  )");
  EXPECT_FALSE(GameObject::Find("Beta"));  // inactive objects are not found by name
  // The object is made active again first; otherwise Find would miss it for being inactive, and
  // the check below could not show that the destroy is still pending.
  Run("kept:SetActive(true); Engine.Object.Destroy(kept)");
  EXPECT_TRUE(GameObject::Find("Beta"));  // a plain destroy waits for the end of the frame
  Step();
  EXPECT_FALSE(GameObject::Find("Beta"));
  // The script still holds its userdata after the object is gone, so using it must raise an error
  // that says so, not reach freed memory.
  EXPECT_NE(ErrorOf("return kept.name").find("destroyed"), std::string::npos);
}

TEST_F(EngineBindingsTest, ComponentsOfOtherLayersShowTheirObject) {
  auto object = GameObject::Create("Holder");
  auto probe = object->AddComponent<Probe>();
  // Push leaves the handle on the stack and lua_setglobal pops it, so the stack ends level.
  Stack<Handle<Probe>>::Push(state_, probe);
  lua_setglobal(state_, "probe");
  Run(R"(
    assert(probe.gameObject.name == "Holder")
    probe.enabled = false
    assert(probe:GetInstanceID() > 0)
  )");
  EXPECT_FALSE(probe->Enabled());
}

TEST_F(EngineBindingsTest, KeyPressesReachScriptsInTheNextFrame) {
  // The press is queued until the next frame. GetKeyDown is then true for that one frame, while
  // GetKey stays true afterwards because no release was sent.
  Input::Press(KeyCode::Escape);
  EXPECT_FALSE(Run<bool>("return Engine.Input.GetKeyDown(27)"));
  Step();
  EXPECT_TRUE(Run<bool>("return Engine.Input.GetKeyDown(27)"));
  Step();
  EXPECT_FALSE(Run<bool>("return Engine.Input.GetKeyDown(27)"));
  EXPECT_TRUE(Run<bool>("return Engine.Input.GetKey(27)"));
}

TEST_F(EngineBindingsTest, PrintWritesOneConsoleLineOfTabSeparatedValues) {
  // Emptied first so that the exact comparison below sees only the lines printed here.
  Console().ClearEntries();
  // The nil in the middle must neither end the line nor be dropped, and the table is shown through
  // its __tostring.
  Run("print('ready', 1, nil, true, setmetatable({}, { __tostring = function() return 'T' end }))");
  // Printing must not depend on the global tostring, which a script may overwrite.
  Run("tostring = nil; print('still works')");
  EXPECT_EQ(Console().Messages(LogType::Log),
            (std::vector<std::string>{"ready\t1\tnil\ttrue\tT", "still works"}));
}

// A console handler tells the game's print lines from the framework's own plain lines.
TEST_F(EngineBindingsTest, PrintLinesAreMarkedWhileTheConsoleHandlersRun) {
  std::vector<std::pair<std::string, bool>> seen;
  // The flag is sampled inside the handler, since it holds only while a script's print is being
  // delivered. The plain lines before and after show that it is also reset.
  auto id = Console().OnThreaded([&](const std::string& message, const std::string&, LogType) {
    seen.emplace_back(message, InScriptPrint());
  });
  Console().Log("framework line");
  Run("print('game line')");
  Console().Log("after");
  // The handler refers to the local vector, so it has to be removed before the test returns.
  Console().Remove(id);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                      {"framework line", false}, {"game line", true}, {"after", false}}));
}

}  // namespace
}  // namespace zt::lua
