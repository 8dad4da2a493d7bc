// Engine vectors in Lua: any table with number fields reads, values cross by copy, and the class
// metatable compares and prints as the engine does.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "lua/kit.hpp"
#include "lua_fixture.hpp"

namespace zt::testing {
namespace {

// The bound Store functions capture this and move values between Lua and the stored fields. A test
// can therefore set a field in C++ and read it in a script, or the other way round. The captures
// tie the Lua functions to this fixture object.
class ValueTypesTest : public LuaTest {
 protected:
  ValueTypesTest() {
    lua::RegisterValueTypes(L());
    lua::ClassBinder<void>(L(), "T", "Store")
        .Static("Set3", [this](glm::vec3 v) { stored3 = v; })
        .Static("Get3", [this] { return stored3; })
        .Static("Set2", [this](glm::vec2 v) { stored2 = v; })
        .Static("SetQ", [this](glm::quat q) { storedQ = q; })
        .Static("GetQ", [this] { return storedQ; })
        .Static("SetColor", [this](platform::Color c) { storedColor = c; })
        .Static("GetColor", [this] { return storedColor; })
        .Static("SetRect", [this](platform::SpriteRect r) { storedRect = r; })
        .Static("GetRect", [this] { return storedRect; })
        .Static("SetRay", [this](platform::Ray r) { storedRay = r; })
        .Static("GetRay", [this] { return storedRay; });
  }
  glm::vec3 stored3{0.0f};
  glm::vec2 stored2{0.0f};
  // The first number is w, so this is the identity rotation.
  glm::quat storedQ{1, 0, 0, 0};
  platform::Ray storedRay;
  platform::Color storedColor;
  platform::SpriteRect storedRect;
};

TEST_F(ValueTypesTest, AnyTableWithNumberFieldsReads) {
  // A missing z reads as 0, so {x = 1, y = 2} arrives as (1, 2, 0). The refusals below show that x
  // and y alone are required, and that a value of the wrong type is an error instead of a zero.
  Run("T.Store.Set3({x = 1, y = 2})");
  EXPECT_EQ(stored3, glm::vec3(1, 2, 0));
  Run("T.Store.Set3(Engine.Vector3.New(4, 5, 6))");
  EXPECT_EQ(stored3, glm::vec3(4, 5, 6));
  // Fields the target type does not have are ignored, so a three-component table can be passed
  // where a vec2 is wanted.
  Run("T.Store.Set2({x = 7, y = 8, z = 9})");
  EXPECT_EQ(stored2, glm::vec2(7, 8));
  EXPECT_NE(ErrorOf("T.Store.Set3({x = 1})"), "");
  EXPECT_NE(ErrorOf("T.Store.Set3({x = 1, y = 'a'})"), "");
  EXPECT_NE(ErrorOf("T.Store.Set3(3)"), "");
}

TEST_F(ValueTypesTest, ValuesCrossByCopy) {
  stored3 = {1, 2, 3};
  // Writing 99 changes the script's copy and leaves stored3.x at 1. The value is kept in a global
  // because the local v is gone when the next chunk runs.
  Run("local v = T.Store.Get3(); v.x = 99; kept = v");
  EXPECT_EQ(stored3, glm::vec3(1, 2, 3));
  Run("assert(T.Store.Get3().x == 1 and kept.x == 99)");
}

TEST_F(ValueTypesTest, TheClassComparesAndPrintsAsTheEngine) {
  stored3 = {1, -2.5f, 0};
  // Equality allows a small difference: z values 0 and 0.000009 match, 0 and 0.00002 do not. The
  // arithmetic checks rely on that same comparison. The number may stand on either side of the
  // multiplication, so both orders need to work.
  Run(R"lua(
    local V3 = Engine.Vector3
    local v = T.Store.Get3()
    assert(getmetatable(v) == V3)
    assert(tostring(v) == "(1.00, -2.50, 0.00)", tostring(v))
    assert(v == V3.New(1, -2.5, 0.000009))
    assert(v ~= V3.New(1, -2.5, 0.00002))
    assert(v + V3.New(1, 1, 1) == V3.New(2, -1.5, 1))
    assert(v - v == V3.New(0, 0, 0) and -v == V3.New(-1, 2.5, 0))
    assert(v * 2 == V3.New(2, -5, 0) and 2 * v == v * 2 and v / 2 == V3.New(0.5, -1.25, 0))
    assert(tostring(Engine.Vector2.New(3, 4)) == "(3.00, 4.00)")
  )lua");
}

TEST_F(ValueTypesTest, QuaternionsRotateAndCompareAsTheEngine) {
  // A quaternion holds the cosine and sine of half the angle. For 90 degrees both are those of 45
  // degrees, about 0.7071.
  const float h = 0.70710678f;
  storedQ = {h, 0, h, 0};  // 90 degrees about y
  // One turn takes +z to +x, and q * q turns by 180 degrees and takes +z to -z. The product sent
  // back has w = h*h - h*h = 0 and y = 2*h*h = 1, which the checks after the script expect within
  // rounding.
  Run(R"lua(
    local Q, V3 = Engine.Quaternion, Engine.Vector3
    local q = T.Store.GetQ()
    assert(getmetatable(q) == Q)
    assert(q * V3.New(0, 0, 1) == V3.New(1, 0, 0), tostring(q * V3.New(0, 0, 1)))
    assert(q * q * V3.New(0, 0, 1) == V3.New(0, 0, -1))
    assert(q == Q.New(q.x, q.y, q.z, q.w) and q ~= Q.New())
    T.Store.SetQ(q * q)
  )lua");
  EXPECT_NEAR(storedQ.y, 1.0f, 1e-6f);
  EXPECT_NEAR(storedQ.w, 0.0f, 1e-6f);
  // A missing w is an error. It has no default, unlike the z of a vector.
  EXPECT_NE(ErrorOf("T.Store.SetQ({x = 0, y = 0, z = 0})"), "");
}

TEST_F(ValueTypesTest, ColorsReadWithAlphaOneAndCrossByCopy) {
  struct Case {
    const char* table;
    platform::Color expected;
  };
  // Alpha falls back to 1 when it is absent, while an explicit 0 is kept. The same default applies
  // to a table literal and to Color.New with three arguments.
  const Case cases[] = {
      {"{r = 1, g = 0.5, b = 0}", {1, 0.5f, 0, 1}},
      {"{r = 0.25, g = 0.5, b = 0.75, a = 0}", {0.25f, 0.5f, 0.75f, 0}},
      {"Engine.Color.New(0.1, 0.2, 0.3, 0.4)", {0.1f, 0.2f, 0.3f, 0.4f}},
      {"Engine.Color.New(2, -1, 0)", {2, -1, 0, 1}},  // kept out of range, as the engine keeps it
  };
  for (const auto& c : cases) {
    Run(std::string("T.Store.SetColor(") + c.table + ")");
    EXPECT_EQ(storedColor, c.expected) << c.table;
  }
  EXPECT_NE(ErrorOf("T.Store.SetColor({r = 1, g = 1})"), "");
  // The default covers an absent alpha, not a wrong one: a string there is refused.
  EXPECT_NE(ErrorOf("T.Store.SetColor({r = 1, g = 1, b = 1, a = 'x'})"), "");

  storedColor = {1, 0.5f, 0, 1};
  // Arithmetic works on all four channels, alpha included, and does not clamp: c * 2 gives red 2
  // and alpha 2. Two colors multiply channel by channel, so green becomes 0.5 * 0.5 = 0.25. The
  // final write to c.r changes the script's copy, which the check after the script confirms.
  Run(R"lua(
    local C = Engine.Color
    local c = T.Store.GetColor()
    assert(getmetatable(c) == C)
    assert(tostring(c) == "RGBA(1.000, 0.500, 0.000, 1.000)", tostring(c))
    assert(c == C.New(1, 0.5, 0.000009) and c ~= C.New(1, 0.5, 0.00002))
    assert(c + C.New(0, 0.5, 1, 0) == C.New(1, 1, 1, 1))
    assert(c * 2 == C.New(2, 1, 0, 2) and 2 * c == c * 2 and c * c == C.New(1, 0.25, 0, 1))
    assert(c - c == C.New(0, 0, 0, 0) and c / 2 == C.New(0.5, 0.25, 0, 0.5))
    c.r = 0
  )lua");
  EXPECT_EQ(storedColor.r, 1.0f);
}

TEST_F(ValueTypesTest, RectsCrossByCopyAndPrintAsTheEngine) {
  storedRect = {1, 2, 64, 32.5f};
  // Equality tells heights 32.5 and 32 apart. The plain table passed to SetRect replaces all four
  // stored fields, so the earlier r.width = 0 has no part in the final value.
  Run(R"lua(
    local r = T.Store.GetRect()
    assert(getmetatable(r) == Engine.Rect)
    assert(tostring(r) == "(x:1.00, y:2.00, width:64.00, height:32.50)", tostring(r))
    assert(r == Engine.Rect.New(1, 2, 64, 32.5) and r ~= Engine.Rect.New(1, 2, 64, 32))
    r.width = 0
    T.Store.SetRect({x = 3, y = 4, width = 5, height = 6})
  )lua");
  EXPECT_EQ(storedRect, (platform::SpriteRect{3, 4, 5, 6}));
  // All four fields are required. A missing height does not read as 0.
  EXPECT_NE(ErrorOf("T.Store.SetRect({x = 3, y = 4, width = 5})"), "");
}

TEST_F(ValueTypesTest, RaysCrossAsOriginAndDirection) {
  storedRay = {{1, 2, 3}, {0, 1, 0}};
  // GetPoint(2) goes two directions along from the origin: (1, 2, 3) + 2 * (0, 1, 0) = (1, 4, 3).
  // The nested origin table follows the vector rule, so its missing z arrives as 0.
  Run(R"lua(
    local V3 = Engine.Vector3
    local r = T.Store.GetRay()
    assert(getmetatable(r) == Engine.Ray)
    assert(r.origin == V3.New(1, 2, 3) and r.direction == V3.New(0, 1, 0))
    assert(r:GetPoint(2) == V3.New(1, 4, 3))
    r.origin.x = 50
    T.Store.SetRay({origin = {x = 4, y = 5}, direction = Engine.Vector3.New(1, 0, 0)})
  )lua");
  EXPECT_EQ(storedRay.origin, glm::vec3(4, 5, 0));
  EXPECT_EQ(storedRay.direction, glm::vec3(1, 0, 0));
  Run("T.Store.SetRay(Engine.Ray.New(Engine.Vector3.New(7, 0, 0), Engine.Vector3.New(0, 0, 1)))");
  EXPECT_EQ(storedRay.origin, glm::vec3(7, 0, 0));
  // Both parts of a ray are required. A Vector3 is refused as well, because its number fields are
  // not an origin and a direction.
  EXPECT_NE(ErrorOf("T.Store.SetRay({origin = {x = 1, y = 2}})"), "");
  EXPECT_NE(ErrorOf("T.Store.SetRay(Engine.Vector3.New(1, 2, 3))"), "");
}

}  // namespace
}  // namespace zt::testing
