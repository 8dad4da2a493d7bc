// The error boundary in both directions.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "lua/kit.hpp"
#include "lua_fixture.hpp"

namespace {

using zt::lua::ClassBinder;
using zt::lua::Function;
using zt::lua::LuaError;
using zt::testing::LuaTest;

// Counts live instances; holds heap memory so a skipped destructor also shows as a leak.
struct Counted {
  static inline int live = 0;
  std::string payload = std::string(64, 'x');
  Counted() { ++live; }
  Counted(const Counted&) { ++live; }
  ~Counted() { --live; }
};

class BoundaryTest : public LuaTest {
 protected:
  void SetUp() override { Counted::live = 0; }
};

struct ThrowCase {
  const char* name;
  void (*thrower)();
  const char* message;
};

TEST_F(BoundaryTest, ExceptionInBoundFunctionBecomesCatchableLuaErrorAfterLocalsAreGone) {
  const ThrowCase cases[] = {
      {"runtime", [] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
      {"logic", [] { throw std::out_of_range("index 7"); }, "index 7"},
      {"foreign", [] { throw 42; }, "unknown C++ exception"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClassBinder<void>(L(), "Test", "Boom").Static(c.name, [thrower = c.thrower](std::string arg) {
      Counted local;
      std::string copy = arg + std::string(100, 'y');  // heap-owning locals on the C++ frame
      thrower();
      return copy.size();
    });
    const auto [ok, message] =
        Run<std::tuple<bool, std::string>>(std::string("return pcall(Test.Boom.") + c.name + ", 'argument')");
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Counted::live, 0);
  }
}

TEST_F(BoundaryTest, ArgumentErrorsRunDestructorsOfArgumentsAlreadyRead) {
  // The first argument (a copied list) is alive when the second fails to convert.
  ClassBinder<void>(L(), "Test", "Args").Static("Take", [](std::vector<std::string>, int) { return 0; });
  const std::string message = ErrorOf("Test.Args.Take({'a', 'b', 'c'}, 'not a number')");
  EXPECT_EQ(message, "bad argument #2 to 'Args.Take' (integer expected, got string)");
}

int CountArgs(lua_State* L) {
  Counted local;
  if (lua_gettop(L) == 0) throw std::invalid_argument("needs an argument");
  lua_pushinteger(L, lua_gettop(L));
  return 1;
}

TEST_F(BoundaryTest, HandWrittenCFunctionThroughBoundary) {
  lua_pushcfunction(L(), &zt::lua::Boundary<&CountArgs>);
  lua_setglobal(L(), "count_args");
  EXPECT_EQ(Run<int>("return count_args(1, 2, 3)"), 3);
  EXPECT_EQ(Run<std::string>("return select(2, pcall(count_args))"), "needs an argument");
  EXPECT_EQ(Counted::live, 0);
}

TEST_F(BoundaryTest, LuaErrorBecomesLuaErrorWithMessageAndTraceback) {
  Run("function explode(what) error('bad ' .. what) end\n"
      "function caller() explode('thing') end");
  const Function caller = Run<Function>("return caller");
  try {
    caller.Call();
    FAIL() << "no error";
  } catch (const LuaError& e) {
    EXPECT_EQ(e.Message(), "chunk:1: bad thing");
    EXPECT_EQ(e.Traceback().rfind("stack traceback:", 0), 0u) << e.Traceback();
    EXPECT_NE(e.Traceback().find("explode"), std::string::npos) << e.Traceback();
    EXPECT_NE(e.Traceback().find("caller"), std::string::npos) << e.Traceback();
    EXPECT_NE(std::string(e.what()).find("chunk:1: bad thing\nstack traceback:"), std::string::npos);
  }
}

TEST_F(BoundaryTest, ErrorValuesThatAreNotStrings) {
  ExpectErrors({
      {"error({})", "(error object is a table value)"},
      {"error(setmetatable({}, {__tostring = function() return 'custom' end}))", "custom"},
      {"error(12)", "12"},
      {"error()", "(error object is a nil value)"},
  });
}

TEST_F(BoundaryTest, ErrorCrossesCppFrameInBothDirections) {
  // Lua -> C++ -> Lua error -> back into Lua, which can catch it, and out to C++ again.
  ClassBinder<void>(L(), "Test", "Relay").Static("Call", [](Function fn) {
    Counted local;
    return fn.Call<int>();
  });
  EXPECT_EQ(Run<std::string>("local ok, e = pcall(Test.Relay.Call, function() error('inner', 0) end)\n"
                             "return e"),
            "inner");
  EXPECT_EQ(ErrorOf("Test.Relay.Call(function() error('deep', 0) end)"), "deep");
  EXPECT_EQ(Counted::live, 0);
}

TEST_F(BoundaryTest, ErrorsInsideCoroutines) {
  ClassBinder<void>(L(), "Test", "Co")
      .Static("Fail",
              [] {
                Counted local;
                throw std::runtime_error("failed in coroutine");
              })
      .Static("Call", [](Function fn) { fn.Call(); });
  // A C++ exception inside a coroutine ends that coroutine with the message.
  EXPECT_EQ(Run<std::string>("return select(2, coroutine.resume(coroutine.create(Test.Co.Fail)))"),
            "failed in coroutine");
  // Yielding through a C++ frame is refused with a Lua error, not a jump over C++ frames.
  const std::string message = Run<std::string>(
      "local co = coroutine.create(function() Test.Co.Call(function() coroutine.yield() end) end)\n"
      "return select(2, coroutine.resume(co))");
  EXPECT_NE(message.find("yield"), std::string::npos) << message;
  EXPECT_EQ(Counted::live, 0);
}

TEST_F(BoundaryTest, StackIsBalancedAfterFailures) {
  Run("function bad() error('x') end function good(a) return a, a end");
  const int top = lua_gettop(L());
  const auto bad = Run<Function>("return bad");
  const auto good = Run<Function>("return good");
  for (int i = 0; i < 100; ++i) {
    EXPECT_THROW(bad.Call(), LuaError);
    EXPECT_THROW(good.Call<int>("not an int"), zt::lua::TypeMismatch);
    EXPECT_EQ(good.Call<int>(i), i);
  }
  EXPECT_EQ(lua_gettop(L()), top);
}

// A script table's finalizer can keep a bound function after the function's own finalizer freed
// what it calls; calling it then is a Lua error, not a call through freed memory.
TEST_F(BoundaryTest, FunctionKeptPastItsFinalizerFailsWithALuaError) {
  const auto keep =
      Run<Function>("return function(f) setmetatable({f}, {__gc = function(t) kept = t[1] end}) end");
  keep.Call(std::function<int()>([] { return 1; }));
  lua_gc(L(), LUA_GCCOLLECT);  // the table's finalizer runs first, then the function's
  EXPECT_NE(ErrorOf("kept()").find("collected"), std::string::npos);
}

TEST_F(BoundaryTest, SyntaxErrorIsLuaError) {
  try {
    zt::lua::Load(L(), "return +", "@broken.lua");
    FAIL() << "no error";
  } catch (const LuaError& e) {
    EXPECT_NE(e.Message().find("broken.lua:1:"), std::string::npos) << e.Message();
  }
}

TEST_F(BoundaryTest, BinaryChunksAreRefused) {
  const std::string binary = Run<std::string>("return string.dump(function() return 1 end)");
  EXPECT_THROW(zt::lua::Load(L(), binary, "dumped"), LuaError);
}

}  // namespace
