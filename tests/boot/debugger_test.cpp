// The Lua debugging switches read off whatever scripts set.
#include <gtest/gtest.h>

#include "boot/debugger.hpp"
#include "boot_fixture.hpp"

namespace zt::boot {
namespace {

// Writes the debugging switches from Lua and from C++ and checks that they still read off.
class DebuggerTest : public BootTest {};

TEST_F(DebuggerTest, SwitchesReadOffFromLuaAfterTheyAreSet) {
  EXPECT_TRUE(EvalLua<bool>(R"(
    local D = Zentharo.Debugger.Debugger
    D.LuaDebugEnable = true
    D.ConnectType = true
    D.SetHotReloadUIEnable(true, true)
    return D.LuaDebugEnable == false and D.ConnectType == false and D.HotReloadUIEnable == false)"));
  // pcall returns false because the assignment raises an error: scripts can reach
  // HotReloadUIEnable only through its setter, unlike the two switches assigned above.
  EXPECT_FALSE(
      EvalLua<bool>("return pcall(function() Zentharo.Debugger.Debugger.HotReloadUIEnable = true end)"));
  Debugger::SetLuaDebugEnable(true);
  EXPECT_FALSE(Debugger::LuaDebugEnable());
}

}  // namespace
}  // namespace zt::boot
