/*
 * Binds a small class into a fresh Lua state and uses its static function, constructor, method and
 * property from one script.
 */
#include <gtest/gtest.h>

#include "lua/kit.hpp"

namespace {
struct Foo {
  int level = 1;
  int Bar(int x) const { return x + level; }
};
int GetTime() { return 42; }
}  // namespace

TEST(LuaKitSmoke, Compiles) {
  zt::lua::StateOwner state;
  zt::lua::ClassBinder<Foo>(state, "Zentharo.Util", "Foo")
      .Static("GetTime", &GetTime)
      .Constructor<>()
      .Method("Bar", &Foo::Bar)
      .Property("level", &Foo::level);
  // Bar receives 42 from GetTime and adds the level just set to 5, giving 47.
  EXPECT_EQ(zt::lua::Run<int>(state, "local f = Zentharo.Util.Foo.New() f.level = 5 return f:Bar(Zentharo.Util.Foo.GetTime())"), 47);
}
