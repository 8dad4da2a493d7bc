#pragma once
// A fresh Lua state per test, with helpers to run chunks (named "chunk" in messages) and
// catch their errors. `LuaTestOn<Base>` puts the same on another fixture (one with an engine).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "lua/kit.hpp"

namespace zt::testing {

template <class Base = ::testing::Test>
class LuaTestOn : public Base {
 protected:
  template <class R = void>
  R Run(std::string_view code) {
    return zt::lua::Run<R>(state_, code, "=chunk");
  }

  // Runs `code` and returns the message of the Lua error it raised ("" when none).
  std::string ErrorOf(std::string_view code) {
    try {
      Run(code);
    } catch (const zt::lua::LuaError& e) {
      return e.Message();
    }
    return "";
  }

  struct ErrorCase {
    const char* code;
    const char* message;
  };
  // Each chunk must fail with exactly its message.
  void ExpectErrors(std::initializer_list<ErrorCase> cases) {
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.code), c.message) << c.code;
  }

  lua_State* L() const { return state_.L(); }

  zt::lua::StateOwner state_;
};

using LuaTest = LuaTestOn<>;

}  // namespace zt::testing
