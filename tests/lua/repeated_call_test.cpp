// A series of calls of one function: order, failures in the middle, the stack it leaves, and a
// state that closes while the series lives.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "lua/kit.hpp"
#include "lua_fixture.hpp"

namespace {

using zt::lua::Function;
using zt::lua::LuaError;
using zt::lua::RepeatedCall;
using zt::lua::StateClosed;
using zt::lua::Table;
using zt::testing::LuaTest;

class RepeatedCallTest : public LuaTest {
 protected:
  // record(self, n, text): appends "n text" to self.log; fails for text "boom". Collects garbage
  // on every call, so a stack that shrank under the series would show.
  void SetUp() override {
    Run(R"(
      log = {}
      function record(self, n, text)
        collectgarbage()
        if text == "boom" then error("failed at " .. n) end
        table.insert(self, n .. " " .. text)
      end
    )");
    log_ = Run<Table>("return log");
    record_ = Run<Function>("return record");
  }
  std::vector<std::string> Log() { return Run<std::vector<std::string>>("return log"); }

  Table log_;
  Function record_;
};

TEST_F(RepeatedCallTest, CallsInOrderAndFailuresLoseOnlyTheirOwnCall) {
  const int top = lua_gettop(L());
  std::vector<std::string> expected;
  int failures = 0;
  {
    const RepeatedCall<3> record(record_);
    for (int i = 0; i < 200; ++i) {
      const std::string text = i % 7 == 3 ? "boom" : "ok";
      try {
        record(log_, i, text);
        expected.push_back(std::to_string(i) + " " + text);
      } catch (const LuaError&) {
        ++failures;
      }
      EXPECT_EQ(lua_gettop(L()), top + 2) << i;  // the handler and the function, nothing else
    }
  }
  EXPECT_EQ(failures, 29);
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(lua_gettop(L()), top);
}

TEST_F(RepeatedCallTest, FailingCallsThrowWithTracebackBetweenGoodOnes) {
  const int top = lua_gettop(L());
  {
    const RepeatedCall<3> record(record_);
    record(log_, 1, std::string("a"));
    try {
      record(log_, 2, std::string("boom"));
      FAIL() << "no error";
    } catch (const LuaError& e) {
      EXPECT_EQ(e.Message(), "chunk:5: failed at 2");
      EXPECT_NE(e.Traceback().find("record"), std::string::npos) << e.Traceback();
    }
    // An argument that cannot be pushed fails before the call and leaves nothing behind.
    EXPECT_THROW(record(log_, std::numeric_limits<std::uint64_t>::max(), std::string("x")), std::exception);
    EXPECT_EQ(lua_gettop(L()), top + 2);
    record(log_, 3, std::string("c"));
  }
  EXPECT_EQ(Log(), (std::vector<std::string>{"1 a", "3 c"}));
  EXPECT_EQ(lua_gettop(L()), top);
}

TEST_F(RepeatedCallTest, UnusableFunctionOrClosedState) {
  const int top = lua_gettop(L());
  EXPECT_THROW(RepeatedCall<1>{Function()}, StateClosed);
  EXPECT_EQ(lua_gettop(L()), top);

  const RepeatedCall<3> record(record_);
  record(log_, 1, std::string("a"));
  state_.Close();  // calls after the close are refused; ending the series leaves the state alone
  EXPECT_THROW(record(log_, 2, std::string("b")), StateClosed);
}

}  // namespace
