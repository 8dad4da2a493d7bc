// Engine.Routine: a routine a bound function made, started by a script on a component.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "lua/script_routine.hpp"
#include "lua_fixture.hpp"
#include "platform/engine/engine.hpp"
#include "support/engine_fixture.hpp"

namespace zt::lua {
namespace {

using namespace zt::platform;

// The smallest concrete Component, bound under the name Host so that a script value of this type
// can reach the methods bound on its base.
class Host final : public Component {
 public:
  std::string TypeName() const override { return "Host"; }
};

// Counts its steps: one inside the start, one a frame later.
Routine TwoSteps(std::shared_ptr<int> steps) {
  ++*steps;
  // The start call returns here with one step counted. The second step waits for a later frame,
  // which lets a test act between the two.
  co_await NextFrame{};
  ++*steps;
}

class RoutineBindingsTest : public zt::testing::LuaTestOn<zt::testing::EngineTest> {
 protected:
  RoutineBindingsTest() {
    RegisterEngineBindings(state_);
    ClassBinder<Host>(state_, "Test", "Host").Base<Component>();
    for (const char* name : {"a", "b"}) {
      hosts_.push_back(GameObject::Create(name)->AddComponent<Host>());
      Stack<Handle<Host>>::Push(state_, hosts_.back());
      lua_setglobal(state_, name);
    }
    // Making the coroutine runs none of its body, so the count stays at 0 until a script starts r.
    Stack<std::shared_ptr<ScriptRoutine>>::Push(state_, std::make_shared<ScriptRoutine>(TwoSteps(steps_)));
    lua_setglobal(state_, "r");
  }

  std::vector<Handle<Host>> hosts_;
  // TwoSteps takes this pointer by value, so the coroutine holds its own reference to the counter
  // the tests read.
  std::shared_ptr<int> steps_ = std::make_shared<int>(0);
};

TEST_F(RoutineBindingsTest, UnstartedItDoesNothing) {
  Step(2);
  EXPECT_EQ(*steps_, 0);
  EXPECT_FALSE(Run<bool>("return r.running"));
}

TEST_F(RoutineBindingsTest, StartRunsTheFirstStepInsideTheCallAndOnlyOnce) {
  EXPECT_TRUE(Run<bool>("return a:StartCoroutine(r) == r"));
  EXPECT_EQ(*steps_, 1);
  EXPECT_TRUE(Run<bool>("return r.running"));
  // A routine belongs to its first start. Another host is refused while it runs, and line by line
  // below even the first host is refused once it has finished.
  EXPECT_NE(ErrorOf("b:StartCoroutine(r)").find("started already"), std::string::npos);
  Step();
  EXPECT_EQ(*steps_, 2);
  EXPECT_FALSE(Run<bool>("return r.running"));
  EXPECT_NE(ErrorOf("a:StartCoroutine(r)").find("started already"), std::string::npos);
  EXPECT_NE(ErrorOf("a:StartCoroutine(nil)"), "");
}

TEST_F(RoutineBindingsTest, StoppingEndsItOnlyOnItsOwnHost) {
  struct Case {
    const char* stop;
    int stepsAfterAFrame;
  };
  for (const auto& c : {Case{"b:StopCoroutine(r)", 2}, Case{"b:StopAllCoroutines()", 2},
                        Case{"a:StopCoroutine(r)", 1}, Case{"a:StopAllCoroutines()", 1}}) {
    SCOPED_TRACE(c.stop);
    *steps_ = 0;
    // A routine that has been started cannot be started again, so each case needs a new one as
    // well as a zeroed counter.
    Stack<std::shared_ptr<ScriptRoutine>>::Push(state_, std::make_shared<ScriptRoutine>(TwoSteps(steps_)));
    lua_setglobal(state_, "r");
    Run("a:StartCoroutine(r)");
    Run(c.stop);
    Step();
    // A stop through b leaves the routine alone, so the start and the frame give 1 + 1 = 2. A stop
    // through a comes before the frame and leaves 1.
    EXPECT_EQ(*steps_, c.stepsAfterAFrame);
    EXPECT_FALSE(Run<bool>("return r.running"));
  }
}

}  // namespace
}  // namespace zt::lua
