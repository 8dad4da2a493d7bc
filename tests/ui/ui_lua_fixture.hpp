#pragma once
// A fresh Lua environment with the UI bindings, scripts served from a map, an empty toolkit with
// the test packages, and `record(name, ...)` in Lua, which appends "name n a1 a2 ..." to the
// global `log` (`t` stands for the table in `created`, `a` for the table in `argA`).
#include <map>
#include <string>
#include <vector>

#include "lua/kit.hpp"
#include "support/engine_fixture.hpp"

namespace zt::ui {

class UiLuaTest : public testing::EngineTest {
 protected:
  UiLuaTest();
  ~UiLuaTest() override;

  lua_State* L() const;
  template <class R = void>
  R Run(const std::string& code) {
    return lua::Run<R>(L(), code, "=test");
  }
  std::vector<std::string> Log();
  void ClearLog();
  // The message of what `call` raised, "" when nothing.
  template <class F>
  static std::string ErrorOf(F call) {
    try {
      call();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  std::map<std::string, std::string> sources;
};

}  // namespace zt::ui
