// Stack traits: round trips through Lua, range checks, wrong types, containers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "lua/kit.hpp"
#include "lua_fixture.hpp"

namespace {

using zt::lua::Function;
using zt::lua::TypeMismatch;
using zt::testing::LuaTest;

// Values travel through a Lua function that returns its arguments unchanged, so one call tests
// both the push of an argument and the read of a result. Tests that need just the reading side
// evaluate a Lua expression instead.
class StackTest : public LuaTest {
 protected:
  void SetUp() override { identity_ = Run<Function>("return function(...) return ... end"); }

  // Pushes the value into Lua and reads it back as R.
  template <class R, class V>
  R Through(const V& value) {
    // R and V may differ, which lets a test push one type and read another, such as an enum that
    // comes back as an int.
    return identity_.Call<R>(value);
  }

  // Message of the conversion failure when the Lua expression is read as T.
  template <class T>
  std::string MismatchOf(const std::string& expression) {
    try {
      Run<T>("return " + expression);
    } catch (const TypeMismatch& e) {
      return e.what();
    }
    // Reached when the conversion succeeded, so a test that expects a message fails on the
    // comparison. Exceptions other than TypeMismatch pass through to the test.
    return "";
  }

  Function identity_;
};

TEST_F(StackTest, IntegersRoundTripAtTheirLimits) {
  EXPECT_EQ(Through<std::int8_t>(std::numeric_limits<std::int8_t>::min()), -128);
  EXPECT_EQ(Through<std::uint8_t>(std::uint8_t{255}), 255);
  EXPECT_EQ(Through<std::int16_t>(std::int16_t{-32768}), -32768);
  EXPECT_EQ(Through<std::uint32_t>(std::numeric_limits<std::uint32_t>::max()), 4294967295u);
  EXPECT_EQ(Through<std::int64_t>(std::numeric_limits<std::int64_t>::min()),
            std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(Through<std::int64_t>(std::numeric_limits<std::int64_t>::max()),
            std::numeric_limits<std::int64_t>::max());
  // Lua integers are signed 64-bit, so an unsigned value passes as long as it stays below 2^63.
  EXPECT_EQ(Through<std::uint64_t>(std::uint64_t{1} << 62), std::uint64_t{1} << 62);
  EXPECT_EQ(Run<int>("return 2.0"), 2);  // a float with an exact integer value
}

TEST_F(StackTest, IntegersOutOfRangeOrNotIntegralAreRefused) {
  EXPECT_EQ(MismatchOf<std::uint8_t>("256"), "integer 256 out of range (0..255)");
  EXPECT_EQ(MismatchOf<std::uint8_t>("-1"), "integer -1 out of range (0..255)");
  EXPECT_EQ(MismatchOf<std::int8_t>("128"), "integer 128 out of range (-128..127)");
  // A negative number is refused instead of wrapping round to a huge unsigned one.
  EXPECT_EQ(MismatchOf<std::uint64_t>("-1"), "integer -1 out of range (0..18446744073709551615)");
  EXPECT_EQ(MismatchOf<int>("1.5"), "number has no integer representation");
  // The ^ operator yields a float in Lua, and 2^63 is one more than the largest 64-bit integer.
  EXPECT_EQ(MismatchOf<std::int64_t>("2^63"), "number has no integer representation");
  // This one fails on the way in: the value does not fit a signed Lua integer, so the function is
  // never called.
  EXPECT_THROW(identity_.Call(std::numeric_limits<std::uint64_t>::max()), TypeMismatch);
}

TEST_F(StackTest, WrongTypesNameWhatWasExpectedAndWhatCame) {
  // Lua itself converts between numbers and numeric strings, but these reads do not, in either
  // direction.
  EXPECT_EQ(MismatchOf<int>("'10'"), "integer expected, got string");
  EXPECT_EQ(MismatchOf<double>("nil"), "number expected, got nil");
  // Lua's truthiness is not applied: neither nil nor 0 is accepted as a boolean.
  EXPECT_EQ(MismatchOf<bool>("nil"), "boolean expected, got nil");
  EXPECT_EQ(MismatchOf<bool>("0"), "boolean expected, got number");
  EXPECT_EQ(MismatchOf<std::string>("12"), "string expected, got number");
  // A vector of bytes travels as a Lua string, unlike other vectors, so even an empty table is the
  // wrong type.
  EXPECT_EQ(MismatchOf<std::vector<std::uint8_t>>("{}"), "string expected, got table");
  EXPECT_EQ(MismatchOf<zt::lua::Table>("print"), "table expected, got function");
  EXPECT_EQ(MismatchOf<Function>("{}"), "function expected, got table");
  EXPECT_EQ(MismatchOf<std::nullopt_t>("false"), "nil expected, got boolean");
}

TEST_F(StackTest, ScalarsAndTextsRoundTrip) {
  EXPECT_DOUBLE_EQ(Through<double>(0.1), 0.1);
  EXPECT_FLOAT_EQ(Through<float>(2.5f), 2.5f);
  EXPECT_EQ(Run<double>("return 3"), 3.0);
  EXPECT_FALSE(Through<bool>(false));
  // The explicit length keeps the zero byte inside the text; without it the string would end after
  // the first letter.
  const std::string with_zero("a\0b", 3);
  EXPECT_EQ(Through<std::string>(with_zero), with_zero);
  EXPECT_EQ(Through<std::string>("literal"), "literal");
  EXPECT_EQ(Through<std::string>(std::string_view("view")), "view");
  // An empty optional, nullopt and monostate are all pushed as nil, and nil reads back as an empty
  // optional.
  EXPECT_EQ(Through<std::optional<int>>(std::optional<int>{}), std::nullopt);
  EXPECT_EQ(Through<std::optional<int>>(std::optional<int>{7}), 7);
  EXPECT_EQ(Through<std::optional<int>>(std::nullopt), std::nullopt);
  EXPECT_EQ(Through<std::optional<int>>(std::monostate{}), std::nullopt);
}

TEST_F(StackTest, EnumsTravelAsIntegers) {
  enum class Level : std::uint8_t { Info = 3, Error = 5 };
  EXPECT_EQ(Through<int>(Level::Error), 5);
  EXPECT_EQ(Through<Level>(3), Level::Info);
  // 300 does not fit the enum's 8-bit underlying type and is refused; a plain cast would have
  // wrapped it to 44.
  EXPECT_THROW(Through<Level>(300), TypeMismatch);
}

TEST_F(StackTest, ByteStringsKeepEveryByte) {
  const std::vector<std::uint8_t> bytes{0x00, 0xFF, 0x10, 0x00, 0x7F};
  EXPECT_EQ(Through<std::vector<std::uint8_t>>(bytes), bytes);
  // Lua's own view of the bytes is checked as well: one string of length 5 whose second byte is
  // 255, so the leading zero has not cut it short.
  const Function length = Run<Function>("return function(s) return type(s), #s, s:byte(2) end");
  EXPECT_EQ((length.Call<std::tuple<std::string, int, int>>(bytes)), std::make_tuple("string", 5, 0xFF));
}

TEST_F(StackTest, ContainersBecomeTablesOfTheRightShape) {
  const Function describe = Run<Function>(
      "return function(list, map, set, nested)\n"
      "  return #list .. ':' .. list[1] .. list[3] .. '|' .. map.a .. map.b .. '|' ..\n"
      "         tostring(set.x) .. tostring(set.y) .. tostring(set.z) .. '|' .. #nested .. nested[2][1]\n"
      "end");
  const std::string shape =
      describe.Call<std::string>(std::vector<int>{1, 2, 3}, std::map<std::string, int>{{"a", 1}, {"b", 2}},
                                 std::set<std::string>{"x", "y"}, std::vector<std::vector<int>>{{}, {9}});
  // Read in pieces: three elements with 1 first and 3 last give 3:13, the map gives 12, the
  // members x and y are true while z is absent, and the nested list has 2 rows whose second starts
  // with 9.
  EXPECT_EQ(shape, "3:13|12|truetruenil|29");
}

TEST_F(StackTest, TablesBecomeContainers) {
  EXPECT_EQ(Run<std::vector<std::string>>("return {'a', 'b'}"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Run<std::vector<int>>("return {}"), std::vector<int>{});
  EXPECT_EQ((Run<std::map<std::string, int>>("return {a = 1, b = 2}")),
            (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ((Run<std::unordered_map<int, std::string>>("return {[5] = 'five', [7] = 'seven'}")),
            (std::unordered_map<int, std::string>{{5, "five"}, {7, "seven"}}));
  // A key whose value is false counts as not in the set, so y is dropped.
  EXPECT_EQ(Run<std::set<std::string>>("return {x = true, y = false, z = true}"),
            (std::set<std::string>{"x", "z"}));
  EXPECT_EQ(Run<std::vector<std::vector<int>>>("return {{1}, {2, 3}}"),
            (std::vector<std::vector<int>>{{1}, {2, 3}}));
}

TEST_F(StackTest, ContainerElementErrorsSayWhere) {
  // Positions count from 1, as in Lua. For nested containers the outer position comes first, as
  // the next case shows.
  EXPECT_EQ(MismatchOf<std::vector<int>>("{1, 'two', 3}"), "element 2: integer expected, got string");
  EXPECT_EQ(MismatchOf<std::vector<std::vector<int>>>("{{1}, {2, 'x'}}"),
            "element 2: element 2: integer expected, got string");
  // Map entries are numbered as they are visited. Each table has one entry here because the
  // visiting order of several is not defined.
  EXPECT_EQ((MismatchOf<std::map<std::string, int>>("{a = 'x'}")),
            "value of entry 1: integer expected, got string");
  EXPECT_EQ((MismatchOf<std::map<std::string, int>>("{1}")), "key of entry 1: string expected, got number");
  EXPECT_EQ(MismatchOf<std::set<int>>("{[1] = 'yes'}"), "value of entry 1: boolean expected, got string");
  EXPECT_EQ(MismatchOf<std::vector<int>>("'abc'"), "table expected, got string");
}

// A value that fails half-way through its push takes back what it pushed, so the call that
// carried it leaves the stack as it found it.
TEST_F(StackTest, ContainersThatCannotBePushedLeaveTheStackAsItWas) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const int top = lua_gettop(L());
  // The second element exceeds the signed range, so the failure comes after an earlier argument
  // and the first element were already accepted.
  EXPECT_THROW(identity_.Call<int>(1, std::vector<std::uint64_t>{1, ~std::uint64_t{0}}), TypeMismatch);
  EXPECT_EQ(lua_gettop(L()), top);
  // Lua does not allow NaN as a table key, so it must be refused before Lua raises an error of its
  // own.
  EXPECT_THROW(identity_.Call<int>(std::map<double, int>{{nan, 2}}), std::invalid_argument);
  EXPECT_EQ(lua_gettop(L()), top);
  EXPECT_THROW(identity_.Call<int>(std::set<double>{nan}), std::invalid_argument);
  EXPECT_EQ(lua_gettop(L()), top);
  EXPECT_THROW(identity_.Call<int>(std::vector<std::vector<std::uint64_t>>{{}, {~std::uint64_t{0}}}),
               TypeMismatch);
  EXPECT_EQ(lua_gettop(L()), top);
  // The same function still works after the four failed calls.
  EXPECT_EQ(identity_.Call<int>(5), 5);
}

TEST_F(StackTest, TupleResultsAndMissingOnes) {
  // The chunk returns two values for three places: the missing one reads as an empty optional,
  // while a missing plain int, below, is an error.
  const auto [a, b, c] = Run<std::tuple<int, std::string, std::optional<int>>>("return 1, 'two'");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, "two");
  EXPECT_EQ(c, std::nullopt);
  EXPECT_THROW(Run<int>("return"), TypeMismatch);
}

TEST_F(StackTest, CallAllKeepsEveryResult) {
  // A trailing nil counts as a result, so the size is three and not two.
  const auto results = identity_.CallAll(1, "a", std::nullopt);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].As<int>(), 1);
  EXPECT_EQ(results[1].As<std::string>(), "a");
  EXPECT_EQ(results[2].Type(), LUA_TNIL);
  EXPECT_TRUE(identity_.CallAll().empty());
  // Lua's own error function raises its argument, so no results come back and the call throws.
  EXPECT_THROW(Run<Function>("return error").CallAll("failed"), zt::lua::LuaError);
}

TEST_F(StackTest, StdFunctionBothWays) {
  std::function<int(int, int)> add = [](int x, int y) { return x + y; };
  const Function apply = Run<Function>("return function(f, a, b) return f(a, b) end");
  EXPECT_EQ(apply.Call<int>(add, 2, 3), 5);
  try {
    // The script hands the text on to add, whose second parameter is an int. The mismatch arises
    // inside the C++ callback, crosses the Lua function as a Lua error and reaches the test as
    // LuaError.
    apply.Call<int>(add, 2, "x");
    FAIL() << "no error";
  } catch (const zt::lua::LuaError& e) {
    EXPECT_EQ(e.Message(), "bad argument #2 to 'callback' (integer expected, got string)");
  }

  auto twice = Run<std::function<int(int)>>("return function(x) return x * 2 end");
  EXPECT_EQ(twice(21), 42);
  auto failing = Run<std::function<void()>>("return function() error('from lua', 0) end");
  EXPECT_THROW(failing(), zt::lua::LuaError);
  // Nil becomes an empty std::function, which tests false, instead of a conversion error.
  EXPECT_FALSE(Run<std::function<void()>>("return nil"));
}

}  // namespace
