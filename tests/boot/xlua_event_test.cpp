// Named events into Lua: the last registration wins, misses write one console line, and errors
// of the Lua function reach the code that raised the event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/xlua_event.hpp"
#include "boot_fixture.hpp"
#include "lua/lua_module.hpp"
#include "platform/core/log_console.hpp"

namespace zt::boot {
namespace {

class XLuaEventTest : public BootTest {
 protected:
  // The added "return" turns a function expression into the result of a chunk, so the test
  // receives it as a reference.
  lua::Function LuaFunction(const std::string& code) { return EvalLua<lua::Function>("return " + code); }
  // Counts Log entries that equal the text exactly; the same words inside a longer message do not
  // count.
  static int NotFoundLines() {
    int lines = 0;
    for (const auto& message : platform::Console().Messages(platform::LogType::Log))
      if (message == XLuaEvent::kNotFound) ++lines;
    return lines;
  }
};

TEST_F(XLuaEventTest, TheLastRegistrationWinsAndReceivesTheArguments) {
  XLuaEvent::AddEvent("SetToken", LuaFunction("function(...) first = table.concat({...}, ',') end"));
  XLuaEvent::AddEvent("SetToken", LuaFunction("function(...) second = table.concat({...}, ',') end"));
  XLuaEvent::CallEvent("SetToken", std::string("tok-1"), 2);
  EXPECT_TRUE(EvalLua<bool>("return first == nil"));
  // Shows that the arguments arrive in order and that the C++ int is written as 2, without a
  // fraction.
  EXPECT_EQ(EvalLua<std::string>("return second"), "tok-1,2");
  EXPECT_EQ(NotFoundLines(), 0);
}

// Two misses are expected: the call after Clear and the one after DelEvent. Deleting a name that
// was never added writes nothing, or the count would be 3. The clicks stay at 1 because the second
// function is removed before it can run.
TEST_F(XLuaEventTest, MissesAfterClearOrDeleteWriteTheNotFindLine) {
  XLuaEvent::AddEvent("ClickNotify", LuaFunction("function() clicks = (clicks or 0) + 1 end"));
  XLuaEvent::DelEvent("never-added");
  XLuaEvent::CallEvent("ClickNotify", std::string("info"));
  XLuaEvent::Clear();
  XLuaEvent::CallEvent("ClickNotify", std::string("info"));
  XLuaEvent::AddEvent("ClickNotify", LuaFunction("function() clicks = clicks + 1 end"));
  XLuaEvent::DelEvent("ClickNotify");
  XLuaEvent::CallEvent("ClickNotify", std::vector<lua::Ref>{});
  EXPECT_EQ(EvalLua<int>("return clicks"), 1);
  EXPECT_EQ(NotFoundLines(), 2);
}

TEST_F(XLuaEventTest, AnErrorOfTheFunctionReachesTheCaller) {
  XLuaEvent::AddEvent("SetAdVertisingID", LuaFunction("function(id) error('bad id ' .. id) end"));
  try {
    XLuaEvent::CallEvent("SetAdVertisingID", std::string("ad-9"));
    FAIL() << "expected an error";
  } catch (const lua::LuaError& e) {
    // Searches for part of the text, since Lua's error() puts the chunk name and line in front of
    // a string message.
    EXPECT_NE(e.Message().find("bad id ad-9"), std::string::npos);
  }
}

// The registration is still in place when its environment goes, so both Has and CallEvent must
// notice that the function is dead instead of calling it.
TEST_F(XLuaEventTest, AFunctionOfADisposedEnvironmentCountsAsNotRegistered) {
  XLuaEvent::AddEvent("SetToken", LuaFunction("function() end"));
  lua::LuaModule::ReCreate();
  EXPECT_FALSE(XLuaEvent::Has("SetToken"));
  XLuaEvent::CallEvent("SetToken", std::string("t"));
  EXPECT_EQ(NotFoundLines(), 1);
}

// From Lua the arguments come as one table, and leaving it out gives the function nils. Of the
// three calls, just the one after DelEvent misses, hence one line. Registering nil must raise an
// error, which pcall turns into false.
TEST_F(XLuaEventTest, ScriptsRegisterRaiseAndRemoveEvents) {
  RunLua(R"lua(
    local XLuaEvent = Zentharo.XLuaEvent
    assert(Zentharo.XluaEventType.LoginSuccess == 0)
    XLuaEvent.AddEvent("onLogin", function(a, b) got = tostring(a) .. "/" .. tostring(b) end)
    XLuaEvent.CallEvent("onLogin", { "json", 3 })
    assert(got == "json/3", got)
    XLuaEvent.CallEvent("onLogin")
    assert(got == "nil/nil", got)
    XLuaEvent.DelEvent("onLogin")
    XLuaEvent.CallEvent("onLogin", { "again" })
    assert(not pcall(XLuaEvent.AddEvent, "onLogin", nil))
  )lua");
  EXPECT_EQ(NotFoundLines(), 1);
}

}  // namespace
}  // namespace zt::boot
