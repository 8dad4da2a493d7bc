/*
 * Checks that the built-in Lua libraries can be required, whether they are registered after or
 * before the standard libraries are opened.
 */
#include <gtest/gtest.h>

#include "lua/builtins/lua_test_state.hpp"

namespace zt::testing {
namespace {

TEST(BuiltinsRegistration, PreloadsAllThreeLibraries) {
  LuaTestState lua;
  EXPECT_EQ(lua.Run(R"(
    for _, name in ipairs({'pb', 'sqlite', 'CJson'}) do
      assert(type(package.preload[name]) == 'function', name)
    end
    assert(require('CJson').encode({1, 2}) == '[1,2]')
    assert(type(require('pb').encode) == 'function')
    assert(require('sqlite').OK == 0 and require('sqlite').ROW == 100 and require('sqlite').DONE == 101)
  )"),
            "");
}

// LuaTestState opens the standard libraries first, so this test uses a raw state; opening the
// package library later must keep the earlier registrations.
TEST(BuiltinsRegistration, WorksBeforeThePackageLibraryIsOpen) {
  lua_State* L = luaL_newstate();
  zt::lua::RegisterBuiltins(L);
  luaL_openlibs(L);
  ASSERT_EQ(luaL_dostring(L, "return require('CJson').decode('[3]')[1]"), LUA_OK) << lua_tostring(L, -1);
  EXPECT_EQ(lua_tointeger(L, -1), 3);
  lua_close(L);
}

}  // namespace
}  // namespace zt::testing
