#pragma once
// A fresh engine on a temporary copy of the example package, the boot layer's hooks installed on
// it, a version check that answers "no update" at once, a fresh Lua environment, and the boot
// layer's process-wide state back at its start values.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/engine_fixture.hpp"

namespace zt::boot {

class BootTest : public zt::testing::EngineTest {
 public:
  // The console's messages of every type, in order.
  static std::vector<std::string> ConsoleMessages();

 protected:
  BootTest();
  ~BootTest() override;

  // Writes a script of the package: `relPath` below "Lua/" ("init.lua").
  void WriteScript(const std::string& relPath, const std::string& code);
  // Runs Lua text in the game's environment.
  void RunLua(const std::string& code);
  template <class R>
  R EvalLua(const std::string& code);
};

}  // namespace zt::boot

#include "lua/kit.hpp"
#include "lua/lua_module.hpp"

namespace zt::boot {

template <class R>
R BootTest::EvalLua(const std::string& code) {
  return lua::Run<R>(lua::LuaModule::Instance().L(), code, "=test");
}

}  // namespace zt::boot
