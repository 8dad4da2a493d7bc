// Scripts add components by type and find them again: by name or by bound class table, each
// coming back as its own class and as the same userdata every time.
#include <gtest/gtest.h>

#include <string>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "platform/engine/engine.hpp"
#include "platform/scene/component_builders.hpp"
#include "platform/scene/sprite_renderer.hpp"
#include "support/engine_fixture.hpp"
#include "util/scene_bindings.hpp"

namespace zt::util {
namespace {

class GameObjectComponentsTest : public zt::testing::EngineTest {
 protected:
  // The builders and both sets of bindings must be in place before the script runs, as it already
  // uses Engine.GameObject. The object stays in the Lua global go for the tests.
  GameObjectComponentsTest() {
    platform::AddSceneComponentBuilders(platform::ComponentBuilders::Shared());
    lua::RegisterEngineBindings(state_);
    RegisterSceneBindings(state_);
    lua::Run(state_, "go = Engine.GameObject.New('holder')", "setup");
  }
  // ComponentBuilders::Shared() is shared between tests, so the builders added by the constructor
  // are removed again.
  ~GameObjectComponentsTest() override { platform::ComponentBuilders::Shared().Clear(); }
  template <class R = void>
  R Lua(const std::string& code) {
    return lua::Run<R>(state_, code, "test");
  }
  // Returns the message of a Lua error, or "no error" if the script ran through. Exceptions of
  // other types aren't caught and fail the test.
  std::string LuaError(const std::string& code) {
    try {
      Lua(code);
    } catch (const lua::LuaError& e) {
      return e.Message();
    }
    return "no error";
  }
  lua::StateOwner state_;
};

TEST_F(GameObjectComponentsTest, AddedComponentsComeBackAsTheirOwnClassAndTheSameUserdata) {
  // r stays a Lua global so that the lookups below have the first userdata to compare with.
  Lua("r = go:AddComponent('SpriteRenderer')");
  EXPECT_EQ(Lua<std::string>("return getmetatable(r).__name"), "SpriteRenderer");
  auto object = platform::GameObject::Find("holder");
  // ASSERT, because the next line dereferences the component.
  ASSERT_TRUE(object->GetComponent<platform::SpriteRenderer>());
  EXPECT_TRUE(object->GetComponent<platform::SpriteRenderer>()->Awakened());
  // By name, by its own class table and by the base class table. The lookups run before the Camera
  // is added, so the base class query must find the sprite renderer.
  const char* lookups[] = {"go:GetComponent('SpriteRenderer')", "go:GetComponent(Engine.SpriteRenderer)",
                           "go:GetComponent(Engine.Component)"};
  // rawequal skips any __eq metamethod, so two wrappers around one component would fail here.
  for (const char* lookup : lookups)
    EXPECT_TRUE(Lua<bool>(std::string("return rawequal(r, ") + lookup + ")")) << lookup;
  Lua("c = go:AddComponent(Engine.Camera)");
  EXPECT_EQ(Lua<std::string>("return getmetatable(go:GetComponent(Engine.Camera)).__name"), "Camera");
  EXPECT_TRUE(Lua<bool>("return go:GetComponent('ParticleSystem') == nil"));
  EXPECT_TRUE(Lua<bool>("return go:GetComponent(Engine.ParticleSystem) == nil"));
}

// Adding raises for an unknown name, a plain table and a bound class that isn't a component.
// Looking up an unknown name is no error and gives nil.
TEST_F(GameObjectComponentsTest, AnUnknownTypeCannotBeAdded) {
  EXPECT_NE(LuaError("go:AddComponent('NoSuch')").find("NoSuch"), std::string::npos);
  EXPECT_NE(LuaError("go:AddComponent({})"), "no error");
  EXPECT_NE(LuaError("go:AddComponent(Engine.GameObject)"), "no error");
  EXPECT_TRUE(Lua<bool>("return go:GetComponent('NoSuch') == nil"));
}

}  // namespace
}  // namespace zt::util
