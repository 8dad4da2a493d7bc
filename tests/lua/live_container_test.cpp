// Live containers: scripts read and write the C++ map, set or list itself, values are checked as
// they are written, and a view outlives neither its owner nor its checks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lua/kit.hpp"
#include "lua_fixture.hpp"

namespace {

using zt::lua::ClassBinder;
using zt::testing::LuaTest;

// The containers are static and so outlive a single test; SetUp assigns texts and sizes anew to
// keep one test's writes out of the next. Frozen hands out a const reference, so its set can only
// be bound for reading.
struct Catalogue {
  static inline std::map<std::string, std::string> texts;
  static inline std::vector<int> sizes;
  static const std::set<std::string>& Frozen() {
    static const std::set<std::string> frozen{"a", "b"};
    return frozen;
  }
};

// One member for each way of binding: tags and items are writable, weights is read-only, and
// hidden is reached through a getter that returns a const reference.
struct Bag {
  std::set<std::string> tags;
  std::vector<std::string> items;
  std::map<int, double> weights;
  std::vector<int> hidden;
};

// An engine object and its handle: the handle reads nullptr once the object is destroyed.
struct Box {
  std::vector<int> slots{1, 2};
  bool alive = true;
};
// The shared pointer keeps the memory valid while the alive flag alone decides whether the object
// counts as destroyed, so a test can end a Box without leaving a dangling pointer.
struct BoxHandle {
  std::shared_ptr<Box> box;
  Box* Get() const { return box && box->alive ? box.get() : nullptr; }
};

class LiveContainerTest : public LuaTest {
 protected:
  void SetUp() override {
    Catalogue::texts = {{"en", "Hello"}};
    Catalogue::sizes = {10, 20, 30};
    // Binding void makes a class table with static members only. Count takes an ordinary map,
    // which lets a test pass a view where C++ expects the container itself.
    ClassBinder<void>(L(), "Game", "Catalogue")
        .StaticProperty("texts", &Catalogue::texts)
        .StaticProperty("sizes", &Catalogue::sizes)
        .StaticContainer("frozen", &Catalogue::Frozen)
        .Static("Count", [](const std::map<std::string, std::string>& m) { return m.size(); });
    ClassBinder<Bag>(L(), "Game", "Bag")
        .Constructor<>()
        .Property("tags", &Bag::tags)
        .Property("items", &Bag::items)
        .ReadOnly("weights", &Bag::weights)
        .Container("hidden", [](Bag& bag) -> const std::vector<int>& { return bag.hidden; });
    ClassBinder<Box>(L(), "Game", "Box").Property("slots", &Box::slots);
  }

  // Ownership is shared between the Lua global and the returned pointer, so a test can drop either
  // one first.
  std::shared_ptr<Bag> NewBag(const char* global) {
    auto bag = std::make_shared<Bag>();
    zt::lua::Stack<std::shared_ptr<Bag>>::Push(L(), bag);
    lua_setglobal(L(), global);
    return bag;
  }
};

TEST_F(LiveContainerTest, MapWritesReachTheCppMap) {
  // Assigning nil erases the key, as in a Lua table: {en} gains fr, then loses en, and only fr is
  // left.
  Run("local t = Game.Catalogue.texts\n"
      "t.fr = 'Bonjour'\n"
      "t['en'] = nil\n");
  EXPECT_EQ(Catalogue::texts, (std::map<std::string, std::string>{{"fr", "Bonjour"}}));
  // C++ changes show through a view taken earlier.
  Run("kept = Game.Catalogue.texts");
  Catalogue::texts["de"] = "Hallo";
  // Reading a missing key or one of the wrong type, such as kept[1], gives nil. Only a write with
  // a wrong key is an error.
  EXPECT_EQ(Run<std::string>("return kept.de .. #kept .. tostring(kept.xx) .. tostring(kept[1])"),
            "Hallo2nilnil");
  // Iteration follows the std::map's key order, so the result is fixed, unlike pairs over a plain
  // table.
  EXPECT_EQ(
      Run<std::string>("local s = '' for k, v in pairs(kept) do s = s .. k .. '=' .. v .. ';' end return s"),
      "de=Hallo;fr=Bonjour;");
}

TEST_F(LiveContainerTest, WrongWritesNameTheirKeyAndChangeNothing) {
  NewBag("bag");
  // The list has three elements and index 4 would append, so the valid range for a write is 1..4
  // and both 0 and 5 are refused.
  ExpectErrors({
      {"Game.Catalogue.texts.en = 5", "Catalogue.texts[\"en\"]: string expected, got number"},
      {"Game.Catalogue.texts[3] = 'x'", "Catalogue.texts[3]: bad key (string expected, got number)"},
      {"Game.Catalogue.sizes[2] = 'big'", "Catalogue.sizes[2]: integer expected, got string"},
      {"Game.Catalogue.sizes[5] = 1", "Catalogue.sizes[5]: index out of range (1..4)"},
      {"Game.Catalogue.sizes[0] = 1", "Catalogue.sizes[0]: index out of range (1..4)"},
      {"bag.tags.x = 1", "Bag.tags[\"x\"]: true, false or nil expected, got number"},
      {"bag.weights[1] = 2.0", "Bag.weights is read-only"},
      {"bag.hidden[1] = 2", "Bag.hidden is read-only"},
      {"Game.Catalogue.frozen.c = true", "Catalogue.frozen is read-only"},
      // A whole table is checked in full before it replaces the container.
      {"Game.Catalogue.sizes = {1, 2, 'x'}",
       "bad value for 'Catalogue.sizes' (element 3: integer expected, got string)"},
  });
  // In the last case elements 1 and 2 are valid and only the third fails, so an unchanged sizes
  // shows that nothing is stored before the whole table has passed.
  EXPECT_EQ(Catalogue::texts, (std::map<std::string, std::string>{{"en", "Hello"}}));
  EXPECT_EQ(Catalogue::sizes, (std::vector<int>{10, 20, 30}));
  EXPECT_TRUE(Catalogue::Frozen().count("c") == 0);
}

TEST_F(LiveContainerTest, ListsActLikeSequences) {
  // From {10, 20, 30}: the append gives {10, 20, 30, 40}, the write {11, 20, 30, 40}, the insert
  // {11, 15, 20, 30, 40}, the remove takes out 30, and clearing the last index drops 40.
  // table.insert and table.remove work through the view's metamethods; shifting up writes one past
  // the end first, which is why that index must append.
  Run("local s = Game.Catalogue.sizes\n"
      "s[#s + 1] = 40\n"
      "s[1] = 11\n"
      "table.insert(s, 2, 15)\n"
      "table.remove(s, 4)\n"
      "s[#s] = nil\n");
  EXPECT_EQ(Catalogue::sizes, (std::vector<int>{11, 15, 20}));
  EXPECT_EQ(
      Run<std::string>(
          "local out = '' for i, v in ipairs(Game.Catalogue.sizes) do out = out .. i .. ':' .. v .. ' ' end\n"
          "for i, v in pairs(Game.Catalogue.sizes) do out = out .. v .. ' ' end return out"),
      "1:11 2:15 3:20 11 15 20 ");
  // Zero, an index past the end and a fractional index read as nil instead of raising an error.
  EXPECT_EQ(Run<std::string>(
                "local s = Game.Catalogue.sizes return tostring(s[0]) .. tostring(s[4]) .. tostring(s[1.5])"),
            "nilnilnil");
}

TEST_F(LiveContainerTest, SetsAndObjectMembers) {
  auto bag = NewBag("bag");
  // Filled from C++ because scripts may not write weights.
  bag->weights = {{1, 0.5}};
  // Setting a set member to false removes it just as nil would, and writing index 1 of an empty
  // list appends.
  Run("bag.tags.red = true\n"
      "bag.tags.blue = true\n"
      "bag.tags.red = false\n"
      "bag.items[1] = 'sword'\n");
  EXPECT_EQ(bag->tags, (std::set<std::string>{"blue"}));
  EXPECT_EQ(bag->items, (std::vector<std::string>{"sword"}));
  // The pieces are "true", "nil", "0.5" and the set's size "1", joined without separators.
  EXPECT_EQ(Run<std::string>(
                "return tostring(bag.tags.blue) .. tostring(bag.tags.red) .. bag.weights[1] .. #bag.tags"),
            "truenil0.51");
  // The view keeps its shared owner alive.
  Run("tags = bag.tags bag = nil collectgarbage() collectgarbage()");
  bag.reset();
  EXPECT_EQ(
      Run<std::string>("tags.green = true local s = '' for k in pairs(tags) do s = s .. k end return s"),
      "bluegreen");
}

TEST_F(LiveContainerTest, PairsWalksASnapshotAndSkipsRemovedEntries) {
  Catalogue::texts = {{"a", "1"}, {"b", "2"}, {"c", "3"}};
  // The walk starts with the keys a, b and c. During the first step b is removed, so it is skipped
  // when its turn comes, and d is added too late to be visited: "ac".
  EXPECT_EQ(Run<std::string>("local t, seen = Game.Catalogue.texts, ''\n"
                             "for k, v in pairs(t) do seen = seen .. k\n"
                             "  if k == 'a' then t.b = nil t.d = '4' end end\n"
                             "return seen"),
            "ac");
  // The changes made during the walk did reach the map, which now holds a, c and d.
  EXPECT_EQ(Catalogue::texts.size(), 3u);
}

TEST_F(LiveContainerTest, ViewsReadAsCopiesWhereAContainerIsExpected) {
  EXPECT_EQ(Run<int>("return Game.Catalogue.Count(Game.Catalogue.texts)"), 1);
  // Source and target are the same map here. The values must be read out before the target is
  // replaced, or the assignment would empty it.
  Run("Game.Catalogue.texts = Game.Catalogue.texts");
  EXPECT_EQ(Catalogue::texts.size(), 1u);
  Run("Game.Catalogue.sizes = {1}");
  EXPECT_EQ(Catalogue::sizes, std::vector<int>{1});
  // Two reads of the property must compare equal, and getmetatable gives false, so a script gets
  // no table through which it could alter the view's behaviour.
  EXPECT_TRUE(Run<bool>(
      "return Game.Catalogue.texts == Game.Catalogue.texts and getmetatable(Game.Catalogue.texts) == false"));
}

TEST_F(LiveContainerTest, ViewOfADestroyedObjectIsANamedError) {
  BoxHandle handle{std::make_shared<Box>()};
  zt::lua::Stack<BoxHandle>::Push(L(), handle);
  lua_setglobal(L(), "box");
  // The view is taken while the Box is alive, and index 3 of a two-element list appends.
  Run("slots = box.slots slots[3] = 3");
  EXPECT_EQ(handle.box->slots, (std::vector<int>{1, 2, 3}));
  // Only the flag changes. Each later access has to ask the handle again, since a container
  // pointer kept from the first read would still work here and hide the destruction.
  handle.box->alive = false;
  ExpectErrors({
      {"return slots[1]", "Box.slots: object has been destroyed"},
      {"slots[1] = 5", "Box.slots: object has been destroyed"},
      {"return #slots", "Box.slots: object has been destroyed"},
  });
  // tostring stays usable on a dead view, so a script can still log it.
  EXPECT_EQ(Run<std::string>("return tostring(slots)"), "Box.slots: live list (destroyed)");
}

}  // namespace
