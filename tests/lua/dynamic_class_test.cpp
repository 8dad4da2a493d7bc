// Objects pushed as their own bound class, class tables read back as C++ classes, and calls with
// arguments known only at run time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lua/kit.hpp"
#include "lua_fixture.hpp"
#include "platform/engine/engine.hpp"

namespace zt::lua {
namespace {

// The virtual destructor makes Shape polymorphic, so an object held through a Shape pointer still
// carries its real class at run time; the dynamic pushes below depend on that.
struct Shape {
  virtual ~Shape() = default;
};
struct Box : Shape {};
struct Crate : Box {};
struct Ball : Shape {};  // bound, but not registered as dynamic
// Stands outside the Shape hierarchy and has no base or dynamic registration, so it covers a class
// that is simply bound.
struct Plain {};

class DynamicClassTest : public testing::LuaTest {
 protected:
  // Each base is bound before the classes that name it in Base. DynamicBase<Shape> is what enters
  // a class for lookup by run-time type; Ball has a Base but no such entry, which gives the tests
  // their fallback case.
  DynamicClassTest() {
    ClassBinder<Shape>(L(), "Test", "Shape").DynamicBase<Shape>();
    ClassBinder<Box>(L(), "Test", "Box").Base<Shape>().DynamicBase<Shape>();
    ClassBinder<Crate>(L(), "Test", "Crate").Base<Box>().DynamicBase<Shape>();
    ClassBinder<Ball>(L(), "Test", "Ball").Base<Shape>();
    ClassBinder<Plain>(L(), "Test", "Plain");
    ClassBinder<Box>(L(), "Test", "Box").DynamicBase<Shape>();  // bound again: no second entry
  }

  // The parameter type hides the real class from the compiler, so the name read from the metatable
  // shows which class was picked at the push. It is the bare class name, "Box" and not "Test.Box".
  std::string ClassOf(std::shared_ptr<Shape> shape) {
    Function name = Run<Function>("return function(o) return getmetatable(o).__name end");
    return name.Call<std::string>(Dynamic<Shape>{std::move(shape)});
  }
};

TEST_F(DynamicClassTest, ObjectsReachLuaAsTheirMostDerivedRegisteredClass) {
  struct Case {
    std::shared_ptr<Shape> object;
    const char* expected;
  } cases[] = {
      {std::make_shared<Shape>(), "Shape"},
      {std::make_shared<Box>(), "Box"},
      {std::make_shared<Crate>(), "Crate"},
      {std::make_shared<Ball>(), "Shape"},  // not registered: its base
  };
  for (const auto& c : cases) EXPECT_EQ(ClassOf(c.object), c.expected) << c.expected;

  // rawequal bypasses any __eq metamethod, so true means one and the same userdata, not two boxes
  // that compare equal.
  Function same = Run<Function>("return function(a, b) return rawequal(a, b) end");
  auto crate = std::make_shared<Crate>();
  EXPECT_TRUE(same.Call<bool>(Dynamic<Shape>{crate}, std::shared_ptr<Crate>(crate)))
      << "the same userdata as a push of its own class";
  Function identity = Run<Function>("return function(o) return o end");
  EXPECT_EQ(identity.Call<Dynamic<Shape>>(Dynamic<Shape>{crate}).object, crate);
  // A null object arrives as nil rather than as a userdata around nothing.
  EXPECT_TRUE(identity.Call<Ref>(Dynamic<Shape>{nullptr}).IsNil());
}

struct Marker : platform::Component {};
struct Unbound : platform::Component {};

TEST_F(DynamicClassTest, EngineObjectsByHandleReachLuaAsTheirRegisteredClass) {
  using platform::Component;
  using platform::Handle;
  // The engine is a local of the test, so it is gone before the fixture closes its Lua state.
  platform::Engine engine;
  ClassBinder<Component>(L(), "Test", "Component");
  ClassBinder<Marker>(L(), "Test", "Marker")
      .Base<Component>();  // a component class: registered with its base
  // Registered as dynamic but never bound in this state: passed over.
  RegisterDynamicHandleClass<Handle<Component>, Unbound>(L());
  auto object = platform::GameObject::Create("o");
  // Both handles are stored as Handle<Component>, so the static type no longer tells Marker from
  // Unbound. The first must arrive as "Marker", the second falls back to "Component".
  const Handle<Component> marker = object->AddComponent<Marker>();
  const Handle<Component> unbound = object->AddComponent<Unbound>();
  Function name = Run<Function>("return function(o) return getmetatable(o).__name end");
  EXPECT_EQ(name.Call<std::string>(DynamicHandle<Handle<Component>>{marker}), "Marker");
  EXPECT_EQ(name.Call<std::string>(DynamicHandle<Handle<Component>>{unbound}), "Component");
  Function same = Run<Function>("return function(a, b) return rawequal(a, b) end");
  EXPECT_TRUE(
      same.Call<bool>(DynamicHandle<Handle<Component>>{marker}, platform::HandleCast<Marker>(marker)));
  // The C++ handle variable outlives its object here; pushing it afterwards must give nil, not the
  // userdata made for it earlier.
  platform::DestroyImmediate(marker);
  Function identity = Run<Function>("return function(o) return o end");
  EXPECT_TRUE(identity.Call<Ref>(DynamicHandle<Handle<Component>>{marker}).IsNil());
}

// A class table is recognised by its key, not by its look: the module table, an empty table and a
// string spelling a class name all give a null key.
TEST_F(DynamicClassTest, ClassTablesNameTheirClass) {
  struct Case {
    const char* code;
    const void* expected;
  } cases[] = {
      {"return Test.Box", ClassKey<Box>()},
      {"return Test.Crate", ClassKey<Crate>()},
      {"return Test.Plain", ClassKey<Plain>()},
      {"return Test", nullptr},
      {"return {}", nullptr},
      {"return 'Test.Box'", nullptr},
  };
  for (const auto& c : cases) {
    Ref value = Run<Ref>(c.code);
    // Push leaves one value on top for index -1 to read; the pop in the same round keeps the stack
    // level from case to case.
    value.Push(L());
    EXPECT_EQ(ClassKeyOfTable(L(), -1), c.expected) << c.code;
    lua_pop(L(), 1);
  }
}

TEST_F(DynamicClassTest, CallsTakeArgumentListsMadeAtRunTime) {
  // The outcome goes into a global because CallWith is used here without a result. select('#',
  // ...) counts the arguments themselves, so the empty list shows as "0:" and {a, two} as "2:a,2".
  Function join = Run<Function>(
      "return function(...) local n = select('#', ...); result = n .. ':' .. table.concat({...}, ',') end");
  Ref a = Run<Ref>("return 'a'");
  Ref two = Run<Ref>("return 2");
  join.CallWith({});
  EXPECT_EQ(Run<std::string>("return result"), "0:");
  join.CallWith({a, two});
  EXPECT_EQ(Run<std::string>("return result"), "2:a,2");

  // Level 0 keeps Lua from adding a position to the message. The function declares no parameters,
  // so the argument passed is dropped and the throw comes from its own error call.
  Function fails = Run<Function>("return function() error('no', 0) end");
  EXPECT_THROW(fails.CallWith({a}), LuaError);
  // A reference belongs to the state that made it, so join must refuse one from another state. The
  // Ref is declared after its owner and therefore released before that state closes.
  StateOwner other;
  lua_pushinteger(other.L(), 1);
  Ref foreign = Ref::Pop(other.L());
  EXPECT_THROW(join.CallWith({foreign}), StateClosed) << "a value of another state";
}

}  // namespace
}  // namespace zt::lua
