// References: release, copy, move, and what happens when the state goes away.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lua/kit.hpp"
#include "lua_fixture.hpp"

namespace {

using zt::lua::ClassBinder;
using zt::lua::Function;
using zt::lua::Ref;
using zt::lua::StateClosed;
using zt::lua::Table;
using zt::testing::LuaTest;

// Two helpers make garbage collection visible to the tests: one hands out a table that nothing
// else refers to, the other reports whether that table has been finalized. The flag is a single
// global, so a test can watch one table at a time.
class RefTest : public LuaTest {
 protected:
  // A table whose finalizer sets the global `collected`.
  Table Watched() {
    // The table is returned and never stored in Lua, so the C++ reference alone keeps it alive.
    // The metatable already contains __gc when setmetatable runs, because Lua marks an object for
    // finalization at that moment and ignores a __gc added later.
    return Run<Table>(
        "collected = false\n"
        "return setmetatable({}, {__gc = function() collected = true end})");
  }
  bool Collected() {
    // The flag changes when the finalizer runs, so full collections must come before the read.
    Run("collectgarbage() collectgarbage()");
    return Run<bool>("return collected");
  }
};

TEST_F(RefTest, ReferenceKeepsValueAliveUntilReleased) {
  Table table = Watched();
  EXPECT_FALSE(Collected());
  table.Reset();
  EXPECT_TRUE(table.Empty());
  EXPECT_TRUE(Collected());
}

TEST_F(RefTest, CopyIsAnIndependentReference) {
  Table original = Watched();
  Table copy = original;
  // Copying duplicates the reference, not the table: both names lead to the same Lua object.
  EXPECT_TRUE(copy.RawEquals(original));
  original.Reset();
  EXPECT_FALSE(Collected());
  // The copy is used after the original was reset, which would fail if both shared one slot that
  // the first Reset gave back.
  copy.RawSet("k", 5);
  EXPECT_EQ(copy.RawGet<int>("k"), 5);
  // Assignment to an empty reference takes another path than the copy construction above and must
  // also add a hold of its own.
  Table assigned;
  assigned = copy;
  copy.Reset();
  EXPECT_FALSE(Collected());
  assigned.Reset();
  EXPECT_TRUE(Collected());
}

TEST_F(RefTest, MoveTransfersTheReference) {
  Table source = Watched();
  Table target = std::move(source);
  EXPECT_TRUE(source.Empty());  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
  EXPECT_FALSE(Collected());
  // The target of this move assignment already holds a table, so it has to let go of that one and
  // take over the watched one.
  Table other = Table::New(L());
  other = std::move(target);
  EXPECT_FALSE(Collected());
  other.Reset();
  EXPECT_TRUE(Collected());
}

TEST_F(RefTest, NilAndEmptyReferences) {
  // Empty and nil differ: an empty reference holds no value at all, while a reference to nil holds
  // one whose type is nil. When pushed, the empty one still appears as nil.
  Ref empty;
  Ref nil = Run<Ref>("return nil");
  EXPECT_TRUE(empty.Empty());
  EXPECT_FALSE(nil.Empty());
  EXPECT_TRUE(nil.IsNil());
  EXPECT_EQ(nil.Type(), LUA_TNIL);
  empty.Push(L());
  EXPECT_TRUE(lua_isnil(L(), -1));
  lua_pop(L(), 1);
  // Calling an empty function reports StateClosed even though the fixture's state is open.
  EXPECT_THROW(Function().Call(), StateClosed);
}

TEST_F(RefTest, ReferencesAreInertAfterTheStateCloses) {
  Table table = Run<Table>("return {x = 1}");
  Function fn = Run<Function>("return function() return 1 end");
  Ref value = Run<Ref>("return 'text'");
  // Made while the state lives, so that the copy taken after the close starts from a reference
  // that is already dead.
  Table copy_before = table;
  state_.Close();

  EXPECT_FALSE(table.Alive());
  // IsNil answers true for a dead reference without throwing, whereas Type, further down, throws.
  EXPECT_TRUE(table.IsNil());
  EXPECT_THROW(fn.Call<int>(), StateClosed);
  EXPECT_THROW(table.Get<int>("x"), StateClosed);
  EXPECT_THROW(table.RawSet("x", 2), StateClosed);
  EXPECT_THROW(value.Type(), StateClosed);
  EXPECT_THROW(value.As<std::string>(), StateClosed);
  Table copy_after = copy_before;  // copying a dead reference gives another dead one
  EXPECT_FALSE(copy_after.Alive());
  // Dead references compare unequal, even to the one they were copied from.
  EXPECT_FALSE(copy_after.RawEquals(copy_before));
  // The destructors at the end of the test must not touch the freed state (ASan checks it).
}

TEST_F(RefTest, ReferencesOfAnOldStateStayDeadAfterReopen) {
  Function fn = Run<Function>("return function() return 1 end");
  // The old function must not come alive just because an open state exists again; it belongs to
  // the state that was closed.
  state_.Reopen();
  EXPECT_FALSE(fn.Alive());
  EXPECT_THROW(fn.Call<int>(), StateClosed);
  EXPECT_EQ(Run<int>("return 2"), 2);
}

TEST_F(RefTest, ReferenceHeldByObjectIsReleasedWhileTheStateCloses) {
  // A C++ object owned by Lua that itself holds a Lua function: it dies inside lua_close.
  struct Holder {
    Function callback;
  };
  ClassBinder<Holder>(L(), "Test", "Holder").Constructor<>().Property("callback", &Holder::callback);
  // The global keeps the object reachable until lua_close, so its destructor, and with it the
  // release of callback, runs while the state is being torn down.
  Run("keep = Test.Holder.New() keep.callback = function() return 'called' end");
  EXPECT_EQ(Run<std::string>("return keep.callback()"), "called");
  state_.Close();  // ASan reports any use of the closing or closed state
}

TEST_F(RefTest, StateCannotBeClosedFromInsideItsOwnCall) {
  // Close is called here while a Lua call is still running. The refusal has to surface as an
  // ordinary Lua error, and the state must stay open and usable afterwards.
  ClassBinder<void>(L(), "Test", "Owner").Static("Close", [this] { state_.Close(); });
  EXPECT_EQ(ErrorOf("Test.Owner.Close()"), "Lua state closed from inside one of its own calls");
  EXPECT_TRUE(state_.IsOpen());
  EXPECT_EQ(Run<int>("return 1"), 1);
}

TEST_F(RefTest, PushingOntoAnotherStateIsRefused) {
  // Both states are open; the push is refused because the table lives in the other one.
  zt::lua::StateOwner other;
  Table table = Table::New(L());
  EXPECT_THROW(table.Push(other.L()), StateClosed);
}

TEST_F(RefTest, ReferencesMadeInsideACoroutineOutliveIt) {
  Function stored;
  ClassBinder<void>(L(), "Test", "Store").Static("Keep", [&stored](Function fn) { stored = std::move(fn); });
  // The coroutine is a local of this chunk, so nothing holds it once the chunk ends and the
  // collection below can free it. The stored function must therefore not depend on the coroutine's
  // own stack when it is called later.
  Run("local co = coroutine.create(function() Test.Store.Keep(function(a) return a * 2 end) end)\n"
      "assert(coroutine.resume(co))");
  Run("collectgarbage() collectgarbage()");
  EXPECT_EQ(stored.Call<int>(21), 42);
}

TEST_F(RefTest, TableAccessHonoursMetamethodsUnlessRaw) {
  Table table = Run<Table>(
      "return setmetatable({}, {__index = function(_, k) return 'meta ' .. k end,\n"
      "                         __newindex = function(t, k, v) rawset(t, k, v * 10) end})");
  EXPECT_EQ(table.Get<std::string>("a"), "meta a");
  // The raw read bypasses __index and finds no such key, which an optional reports as having no
  // value.
  EXPECT_FALSE(table.RawGet<std::optional<std::string>>("a").has_value());
  table.Set("n", 2);
  // Set went through __newindex, which stored 2 * 10; the raw write of m below stays 2.
  EXPECT_EQ(table.RawGet<int>("n"), 20);
  table.RawSet("m", 2);
  EXPECT_EQ(table.RawGet<int>("m"), 2);
  EXPECT_THROW(table.RawSet(std::nullopt, 1), std::invalid_argument);

  // Level 0 stops Lua from putting a position in front of the message, so the text can be compared
  // exactly.
  Table failing = Run<Table>("return setmetatable({}, {__index = function() error('no such key', 0) end})");
  try {
    failing.Get<int>("x");
    FAIL() << "no error";
  } catch (const zt::lua::LuaError& e) {
    EXPECT_EQ(e.Message(), "no such key");
  }
}

TEST_F(RefTest, ForEachVisitsEveryEntry) {
  Table table = Run<Table>("return {10, 20, x = 'y'}");
  std::map<std::string, std::string> seen;
  table.ForEach([&](const Ref& key, const Ref& value) {
    // The type is checked before the conversion because reading a number as a string is refused,
    // not coerced. Lua promises no traversal order, so the entries are gathered in a sorted map
    // before they are compared.
    const std::string k = key.Type() == LUA_TSTRING ? key.As<std::string>() : std::to_string(key.As<int>());
    seen[k] = value.Type() == LUA_TSTRING ? value.As<std::string>() : std::to_string(value.As<int>());
  });
  EXPECT_EQ(seen, (std::map<std::string, std::string>{{"1", "10"}, {"2", "20"}, {"x", "y"}}));
  EXPECT_EQ(table.Length(), 2u);
}

}  // namespace
