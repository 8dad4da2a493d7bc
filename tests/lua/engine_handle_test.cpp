// Engine handles: the kit's handle concept against the engine's own handle, and handles of a
// derived class read where a base-class handle is expected.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lua/kit.hpp"
#include "lua_fixture.hpp"
#include "platform/engine/object.hpp"

namespace {

using zt::lua::ClassBinder;
using zt::lua::Function;
using zt::testing::LuaTest;

static_assert(zt::lua::EngineHandle<zt::platform::Handle<zt::platform::EngineObject>>);

// A minimal engine-like object model: objects share an alive flag with their handles.
struct Part {
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  virtual ~Part() = default;
  int weight = 1;
};
struct Wheel : Part {
  int spokes = 12;
};

template <class T>
struct PartHandle {
  PartHandle() = default;
  explicit PartHandle(T* part) : alive(part != nullptr ? part->alive : nullptr), part(part) {}
  T* Get() const { return alive && *alive ? part : nullptr; }
  std::shared_ptr<bool> alive;
  T* part = nullptr;
};

class EngineHandleTest : public LuaTest {
 protected:
  void SetUp() override {
    ClassBinder<Part>(L(), "Test", "Part").Property("weight", &Part::weight);
    ClassBinder<Wheel>(L(), "Test", "Wheel").Base<Part>().Property("spokes", &Wheel::spokes);
  }
};

TEST_F(EngineHandleTest, DerivedObjectReadAsBaseHandle) {
  Wheel wheel;
  const Function weigh = Run<Function>("return function(p) return p end");
  const PartHandle<Part> as_part = weigh.Call<PartHandle<Part>>(PartHandle<Wheel>(&wheel));
  EXPECT_EQ(as_part.Get(), static_cast<Part*>(&wheel));
  *wheel.alive = false;
  EXPECT_EQ(weigh.Call<PartHandle<Part>>(PartHandle<Wheel>(&wheel)).Get(), nullptr);
}

TEST_F(EngineHandleTest, BaseObjectIsNoDerivedHandle) {
  Part part;
  const Function pass = Run<Function>("return function(p) return p end");
  EXPECT_THROW(pass.Call<PartHandle<Wheel>>(PartHandle<Part>(&part)), zt::lua::TypeMismatch);
}

// A script table's finalizer can keep an object after the object's own finalizer released its
// handle; reading it back then gives an empty handle, not the released one.
TEST_F(EngineHandleTest, ObjectKeptPastItsFinalizerReadsAsAnEmptyHandle) {
  auto part = std::make_unique<Part>();
  const Function keep =
      Run<Function>("return function(p) setmetatable({p}, {__gc = function(t) kept = t[1] end}) end");
  keep.Call(PartHandle<Part>(part.get()));
  *part->alive = false;
  part.reset();                // the box now holds the last reference to the alive flag
  lua_gc(L(), LUA_GCCOLLECT);  // the table's finalizer runs first, then the box's
  EXPECT_EQ(Run<PartHandle<Part>>("return kept").Get(), nullptr);
  EXPECT_EQ(Run<std::string>("return tostring(kept)"), "Part: destroyed");
}

}  // namespace
