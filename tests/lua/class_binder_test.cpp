// Class registration: statics, static properties, objects, properties, enums, inheritance,
// destroyed objects and events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "lua/kit.hpp"
#include "lua_fixture.hpp"

namespace {

using zt::lua::ClassBinder;
using zt::lua::EnumBinder;
using zt::lua::Function;
using zt::testing::LuaTest;

// Add returns the new total, not the amount added, so tests can read the sum from the call itself.
// id is const, which is why it is bound with ReadOnly below.
struct Counter {
  int count = 0;
  std::string name = "counter";
  const int id = 7;
  int Add(int n) { return count += n; }
  std::string Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
};

// Double reads the inherited count, so a value written through a base class member shows up in a
// derived method's result.
struct Special : Counter {
  int Double() const { return count * 2; }
};

// An engine object and its handle: the handle reads nullptr once the object is destroyed.
struct Widget {
  int size = 3;
  int Grow(int by) { return size += by; }
};
struct WidgetSlot {
  Widget widget;
  bool alive = true;
};
// Copies share one slot, so clearing alive through one copy makes Get() return nullptr in the
// others as well. A handle without a slot also reads nullptr. The Widget's memory stays valid as
// long as some handle holds the slot.
struct WidgetHandle {
  std::shared_ptr<WidgetSlot> slot;
  Widget* Get() const { return slot && slot->alive ? &slot->widget : nullptr; }
};

// The values have gaps, so a binding that numbered the entries by position would fail the
// comparisons with 3 and 5.
enum class LogLevel { All = 0, Info = 3, Error = 5 };

// These statics belong to the process, not to a Lua state, so a value written by one test is still
// there when the next one starts.
struct Settings {
  static inline int volume = 5;
  static inline std::string build = "1.2.3";
};

// Each test gets a new Lua state, so SetUp has to register all the shared classes again every
// time.
class ClassBinderTest : public LuaTest {
 protected:
  void SetUp() override {
    // StaticProperties sets this to 9. Without the reset, a later test in the same process would
    // start from that value.
    Settings::volume = 5;
    ClassBinder<void>(L(), "Zentharo.Util", "Clock")
        .Static("GetTime", [] { return 42; })
        .Static("Add", [](int a, int b) { return a + b; })
        .Static("Split",
                [](int n) {
                  // A returned tuple reaches Lua as separate results, one per element.
                  return std::tuple{n / 10, n % 10};
                })
        .Static("Level", [](LogLevel level) { return static_cast<int>(level) * 10; })
        .Static("Make",
                [](lua_State* L, int n) {
                  // L is the lambda's own parameter here and hides the fixture's L(), so the table
                  // is made in the state handed to the call.
                  auto table = zt::lua::Table::New(L);
                  table.RawSet("n", n);
                  return table;
                })
        .Constant("Zone", "UTC")
        .StaticProperty("Volume", &Settings::volume)
        .StaticProperty("Build", [] { return Settings::build; });
    // The properties cover the different ways to bind one: a getter and setter pair, a data member
    // pointer that can be read and written, a read-only data member, and a lone getter, which
    // leaves Label without a setter.
    ClassBinder<Counter>(L(), "Zentharo", "Counter")
        .Constructor<>()
        .Method("Add", &Counter::Add)
        .Method("Both",
                [](const Counter& c) {
                  return std::tuple{c.count, c.name};
                })
        .Property("Name", &Counter::Name, &Counter::SetName)
        .Property("count", &Counter::count)
        .ReadOnly("id", &Counter::id)
        .Property("Label", [](const Counter& c) { return "#" + c.name; });
    // This must come after Counter's registration, because Base throws std::logic_error when the
    // base class is not registered yet.
    ClassBinder<Special>(L(), "Zentharo", "Special")
        .Base<Counter>()
        .Constructor<>()
        .Method("Double", &Special::Double);
    // Widget gets no Constructor, so scripts have no New for it; the tests hand widgets to Lua
    // through WidgetHandle instead. The class is registered as Widget, not as its handle type.
    ClassBinder<Widget>(L(), "Zentharo", "Widget")
        .Method("Grow", &Widget::Grow)
        .Property(
            "Size", [](const Widget& w) { return w.size; }, [](Widget& w, int v) { w.size = v; });
    // The parameter type decides what happens with a destroyed object: a reference makes the call
    // fail with an argument error, while a pointer lets it through as nullptr.
    ClassBinder<void>(L(), "Zentharo", "Probe")
        .Static("Total", [](const Counter& c) { return c.count; })
        .Static("IsSpecial", [](const Special&) { return true; })
        .Static("Maybe", [](Widget* w) { return w != nullptr; })
        .Static("Size", [](Widget& w) { return w.size; });
    EnumBinder(L(), "Zentharo", "LogLevel")
        .Value("All", LogLevel::All)
        .Value("Info", LogLevel::Info)
        .Value("Error", LogLevel::Error);
  }

  // The returned handle shares its slot with the one stored in the Lua global, so a test that
  // clears alive on its copy also destroys the object for scripts.
  WidgetHandle NewWidget(const char* global) {
    WidgetHandle handle{std::make_shared<WidgetSlot>()};
    zt::lua::Stack<WidgetHandle>::Push(L(), handle);
    lua_setglobal(L(), global);
    return handle;
  }
};

TEST_F(ClassBinderTest, StaticFunctionsConstantsAndEnums) {
  EXPECT_EQ(Run<int>("return Zentharo.Util.Clock.GetTime()"), 42);
  EXPECT_EQ(Run<int>("return Zentharo.Util.Clock.Add(2, 3)"), 5);
  // The extra parentheses keep the comma in std::tuple<int, int> from splitting the macro
  // argument. 47 / 10 is 4 and 47 % 10 is 7.
  EXPECT_EQ((Run<std::tuple<int, int>>("return Zentharo.Util.Clock.Split(47)")), std::make_tuple(4, 7));
  EXPECT_EQ(Run<std::string>("return Zentharo.Util.Clock.Zone"), "UTC");
  EXPECT_TRUE(Run<bool>("return Zentharo.LogLevel.Info == 3 and Zentharo.LogLevel.Error == 5"));
  // Info is 3, so the enum argument converted back from Lua gives 3 * 10 = 30.
  EXPECT_EQ(Run<int>("return Zentharo.Util.Clock.Level(Zentharo.LogLevel.Info)"), 30);
  // A lua_State* parameter takes no Lua argument.
  EXPECT_EQ(Run<int>("return Zentharo.Util.Clock.Make(8).n"), 8);
  // n is the second C++ parameter but is reported as #1, because the numbering counts only
  // arguments that come from Lua.
  EXPECT_EQ(ErrorOf("Zentharo.Util.Clock.Make('x')"),
            "bad argument #1 to 'Clock.Make' (integer expected, got string)");
}

// Arguments of a method are counted after self: with a colon call 'x' is #1, while the dot call
// puts 5 in the place of self and gets "bad self". 1.5 has the right type but no integer value, so
// its message differs from a type mismatch. Property assignments have no argument number and say
// "bad value".
TEST_F(ClassBinderTest, ArgumentErrorsNameTheFunctionAndTheArgument) {
  ExpectErrors({
      {"Zentharo.Util.Clock.Add(1, 'x')", "bad argument #2 to 'Clock.Add' (integer expected, got string)"},
      {"Zentharo.Util.Clock.Add(1)", "bad argument #2 to 'Clock.Add' (integer expected, got no value)"},
      {"Zentharo.Util.Clock.Add(1.5, 2)",
       "bad argument #1 to 'Clock.Add' (number has no integer representation)"},
      {"Zentharo.Counter.New():Add('x')", "bad argument #1 to 'Counter.Add' (integer expected, got string)"},
      {"Zentharo.Counter.New().Add(5)", "bad self to 'Counter.Add' (Counter expected, got number)"},
      {"Zentharo.Probe.Total({})", "bad argument #1 to 'Probe.Total' (Counter expected, got table)"},
      {"Zentharo.Probe.IsSpecial(Zentharo.Counter.New())",
       "bad argument #1 to 'Probe.IsSpecial' (Special expected, got Counter)"},
      {"Zentharo.Counter.New().Name = 5", "bad value for 'Counter.Name' (string expected, got number)"},
      {"Zentharo.Util.Clock.Volume = 'loud'", "bad value for 'Clock.Volume' (integer expected, got string)"},
  });
}

TEST_F(ClassBinderTest, StaticProperties) {
  // Volume is bound to the variable's address, so an assignment in Lua changes Settings::volume
  // itself. Build has only a getter, so assigning to it raises an error.
  EXPECT_EQ(Run<int>("return Zentharo.Util.Clock.Volume"), 5);
  Run("Zentharo.Util.Clock.Volume = 9");
  EXPECT_EQ(Settings::volume, 9);
  EXPECT_EQ(Run<std::string>("return Zentharo.Util.Clock.Build"), "1.2.3");
  EXPECT_EQ(ErrorOf("Zentharo.Util.Clock.Build = 'x'"), "chunk:1: Clock.Build is read-only");
  // Scripts may extend a class table with their own fields.
  EXPECT_EQ(Run<int>("Zentharo.Util.Clock.Extra = 4 return Zentharo.Util.Clock.Extra"), 4);
}

TEST_F(ClassBinderTest, ObjectsWithMethodsAndProperties) {
  // count goes 0, 2, 5 and then 6 through the property. Both returns 6 and "score", id adds 7,
  // Label adds "#score", and the unknown member reads as nil, which gives "6score7#scorenil".
  EXPECT_EQ(Run<std::string>("local c = Zentharo.Counter.New()\n"
                             "c:Add(2) c:Add(3)\n"
                             "c.Name = 'score'\n"
                             "c.count = c.count + 1\n"
                             "local n, name = c:Both()\n"
                             "return n .. name .. c.id .. c.Label .. tostring(c.missing)"),
            "6score7#scorenil");
  EXPECT_EQ(ErrorOf("Zentharo.Counter.New().id = 1"), "chunk:1: Counter.id is read-only");
  // Reading an unknown member of an object gives nil, but writing one is an error. Class tables
  // differ: they accept new fields, as Extra shows.
  EXPECT_EQ(ErrorOf("Zentharo.Counter.New().nothing = 1"),
            "chunk:1: Counter has no writable member 'nothing'");
}

TEST_F(ClassBinderTest, SharedObjectsCrossBothWays) {
  auto counter = std::make_shared<Counter>();
  const Function add = Run<Function>("return function(c) c:Add(5) return c end");
  // shared_ptr equality compares the stored pointers, so this holds only if the same object came
  // back and not a copy.
  auto back = add.Call<std::shared_ptr<Counter>>(counter);
  EXPECT_EQ(back, counter);
  EXPECT_EQ(counter->count, 5);
  EXPECT_TRUE(Run<Function>("return function(a, b) return a == b end").Call<bool>(counter, counter));

  // An object made in Lua lives on in C++ after Lua lets it go.
  auto made = Run<std::shared_ptr<Counter>>("local c = Zentharo.Counter.New() c:Add(1) return c");
  // Once the chunk has ended nothing in Lua refers to c, so the collection releases Lua's share
  // and made is left as the only owner.
  Run("collectgarbage() collectgarbage()");
  EXPECT_EQ(made.use_count(), 1);
  EXPECT_EQ(made->count, 1);
}

TEST_F(ClassBinderTest, DerivedClassSeesBaseMembersAndPassesAsBase) {
  // Add(4) and the increment bring count to 5. Double gives 10 and Total, which takes a Counter,
  // gives 5, so the sum is 15.
  EXPECT_EQ(Run<int>("local s = Zentharo.Special.New() s:Add(4) s.count = s.count + 1\n"
                     "return s:Double() + Zentharo.Probe.Total(s)"),
            15);
  EXPECT_TRUE(Run<bool>("return Zentharo.Probe.IsSpecial(Zentharo.Special.New())"));
  auto special = std::make_shared<Special>();
  special->count = 2;
  const Function total = Run<Function>("return Zentharo.Probe.Total");
  EXPECT_EQ(total.Call<int>(special), 2);
  // Pushed through its base type, the object carries the base class and its members only.
  const Function has_double = Run<Function>("return function(c) return c.Double ~= nil end");
  EXPECT_TRUE(has_double.Call<bool>(special));
  // The same object has just been pushed as Special. This push must not hand back that userdata,
  // or Double would still be visible.
  EXPECT_FALSE(has_double.Call<bool>(std::shared_ptr<Counter>(special)));
}

TEST_F(ClassBinderTest, BaseMustBeRegisteredFirst) {
  struct Unregistered {};
  struct Child : Unregistered {};
  EXPECT_THROW((ClassBinder<Child>(L(), "Zentharo", "Child").Base<Unregistered>()), std::logic_error);
}

// Scripts reach the metatables of objects and classes with getmetatable and can call their
// metamethods by hand on other values: that must not touch those values' memory.
TEST_F(ClassBinderTest, MetamethodsCalledByHandOnOtherValuesAreHarmless) {
  // io.type answers "closed file" for a closed handle, so "file" shows that Counter's __gc left
  // stdout open. The table and nil cover values that are no userdata at all.
  EXPECT_EQ(Run<std::string>("local gc = getmetatable(Zentharo.Counter.New()).__gc\n"
                             "gc(io.stdout) gc({}) gc(nil)\n"
                             "return io.type(io.stdout)"),
            "file");
  // The first argument is a number where the metamethod expects the class table, so it must raise
  // an error instead of trying to store the key.
  EXPECT_NE(ErrorOf("getmetatable(Zentharo.Counter).__newindex(5, 'k', 1)").find("table expected"),
            std::string::npos);
}

TEST_F(ClassBinderTest, DestroyedEngineObjectsGiveNamedErrors) {
  WidgetHandle handle = NewWidget("w");
  // Grow(2) takes size from 3 to 5 and returns 5; Size then reads 5, so the sum is 10.
  EXPECT_EQ(Run<int>("return w:Grow(2) + w.Size"), 10);
  // Only the flag changes. The slot is still allocated, so the errors below come from the handle
  // reading nullptr and not from freed memory.
  handle.slot->alive = false;

  ExpectErrors({
      {"w:Grow(1)", "Widget.Grow: object has been destroyed"},
      {"return w.Size", "Widget.Size: object has been destroyed"},
      {"w.Size = 4", "Widget.Size: object has been destroyed"},
      {"Zentharo.Probe.Size(w)", "bad argument #1 to 'Probe.Size' (Widget: object has been destroyed)"},
  });
  EXPECT_FALSE(Run<bool>("return Zentharo.Probe.Maybe(w)"));  // a pointer parameter reads it as nullptr
  EXPECT_EQ(Run<std::string>("return tostring(w)"), "Widget: destroyed");
  // The Lua value still converts to a WidgetHandle after the destruction; only its Get() is null.
  EXPECT_EQ(Run<WidgetHandle>("return w").Get(), nullptr);
}

TEST_F(ClassBinderTest, ObservedObjectsDieWithTheirOwner) {
  auto counter = std::make_shared<Counter>();
  // A weak_ptr gives Lua no share in the ownership, so counter stays the sole owner and its
  // reset() below destroys the object while "watched" still refers to it.
  zt::lua::Stack<std::weak_ptr<Counter>>::Push(L(), counter);
  lua_setglobal(L(), "watched");
  EXPECT_EQ(Run<int>("return watched:Add(3)"), 3);
  counter.reset();
  EXPECT_EQ(ErrorOf("watched:Add(1)"), "Counter.Add: object has been destroyed");
}

// An empty shared_ptr and a handle without a slot both become a real nil, not a userdata with
// nothing in it, so scripts can compare them with nil. In the other direction nil reads back as an
// empty shared_ptr.
TEST_F(ClassBinderTest, NullHandlesArriveAsNil) {
  const Function is_nil = Run<Function>("return function(x) return x == nil end");
  EXPECT_TRUE(is_nil.Call<bool>(std::shared_ptr<Counter>()));
  EXPECT_TRUE(is_nil.Call<bool>(WidgetHandle{}));
  EXPECT_EQ(Run<std::shared_ptr<Counter>>("return nil"), nullptr);
}

TEST_F(ClassBinderTest, UnregisteredClassesAreRefused) {
  struct Stranger {};
  // Stranger has no binder in this state, so converting the argument fails and Call throws.
  EXPECT_THROW(Run<Function>("return print").Call(std::make_shared<Stranger>()), zt::lua::TypeMismatch);
}

TEST_F(ClassBinderTest, RegisteringOverSomethingElseFails) {
  Run("Occupied = 5");
  // The global holds a number, so it cannot serve as the namespace table and must not be replaced.
  // A namespace path may contain dots, as "Zentharo.Util" does, but the class name may not.
  EXPECT_THROW(ClassBinder<void>(L(), "Occupied", "Thing"), std::logic_error);
  EXPECT_THROW(ClassBinder<void>(L(), "Zentharo", "Bad.Name"), std::invalid_argument);
}

TEST_F(ClassBinderTest, RegisteringAgainAddsMembers) {
  // The second binder extends the class made in SetUp instead of replacing it: New and Add still
  // work next to Reset. The count runs 5, 0, 1.
  ClassBinder<Counter>(L(), "Zentharo", "Counter").Method("Reset", [](Counter& c) { c.count = 0; });
  EXPECT_EQ(Run<int>("local c = Zentharo.Counter.New() c:Add(5) c:Reset() return c:Add(1)"), 1);
}

// The event is static and outlives each test's Lua state, so the fixture below has to empty it
// between tests.
struct Log {
  static inline zt::lua::Event<std::string, int> error_event;
};

class EventTest : public ClassBinderTest {
 protected:
  void SetUp() override {
    ClassBinderTest::SetUp();
    Log::error_event.Clear();
    ClassBinder<void>(L(), "Zentharo", "Log").StaticEvent("LogErrorEvent", Log::error_event);
  }
  // This runs before the fixture's members are destroyed, so the Lua subscribers are dropped while
  // state_ still exists.
  void TearDown() override { Log::error_event.Clear(); }
};

TEST_F(EventTest, SubscribersAddedAndRemovedFromLua) {
  // Removal needs the same function value that was added, so both functions are kept in globals
  // for the later chunk.
  Run("seen = {}\n"
      "first = function(text, n) seen[#seen + 1] = 'first ' .. text .. n end\n"
      "second = function(text, n) seen[#seen + 1] = 'second ' .. text .. n end\n"
      "Zentharo.Log.LogErrorEvent('+', first)\n"
      "Zentharo.Log.LogErrorEvent('+', second)");
  Log::error_event.Raise("boom", 1);
  Run("Zentharo.Log.LogErrorEvent('-', first)");
  Log::error_event.Raise("again", 2);
  // Subscribers run in the order they were added. The first raise reaches both, the second only
  // the one that is left.
  EXPECT_EQ(Run<std::vector<std::string>>("return seen"),
            (std::vector<std::string>{"first boom1", "second boom1", "second again2"}));
  EXPECT_EQ(ErrorOf("Zentharo.Log.LogErrorEvent('*', first)"),
            "event operation must be \"+\" or \"-\", got \"*\"");
}

TEST_F(EventTest, FailingSubscriberDoesNotStopTheOthers) {
  // Level 0 keeps error() from putting a position in front of the text, so the message can be
  // compared exactly.
  Run("calls = 0\n"
      "Zentharo.Log.LogErrorEvent('+', function() error('broken subscriber', 0) end)\n"
      "Zentharo.Log.LogErrorEvent('+', function() calls = calls + 1 end)");
  try {
    // Raise calls the remaining subscribers before it throws the error, which is why calls is 1
    // afterwards.
    Log::error_event.Raise("x", 0);
    FAIL() << "no error";
  } catch (const zt::lua::LuaError& e) {
    EXPECT_EQ(e.Message(), "broken subscriber");
  }
  EXPECT_EQ(Run<int>("return calls"), 1);
}

// In the first raise, once adds 1 and removes itself, and the function added by the other
// subscriber does not run yet, so calls is 1. In the second raise that function adds 100, giving
// 101, while the copy added during this raise waits for the next.
TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextOne) {
  Run("calls = 0\n"
      "local function once() calls = calls + 1 Zentharo.Log.LogErrorEvent('-', once) end\n"
      "Zentharo.Log.LogErrorEvent('+', once)\n"
      "Zentharo.Log.LogErrorEvent('+', function() Zentharo.Log.LogErrorEvent('+', function() calls = calls + "
      "100 end) end)");
  Log::error_event.Raise("a", 0);
  EXPECT_EQ(Run<int>("return calls"), 1);
  Log::error_event.Raise("b", 0);
  EXPECT_EQ(Run<int>("return calls"), 101);
}

TEST_F(EventTest, SubscribersAreDroppedWhenTheStateCloses) {
  Run("Zentharo.Log.LogErrorEvent('+', function() end)");
  EXPECT_EQ(Log::error_event.Size(), 1u);
  // Closing the state must remove its subscribers from the event, which lives on; otherwise the
  // Raise below would call into a closed state.
  state_.Close();
  EXPECT_EQ(Log::error_event.Size(), 0u);
  EXPECT_NO_THROW(Log::error_event.Raise("after", 0));
}

TEST_F(ClassBinderTest, SameObjectGivesTheSameUserdata) {
  auto counter = std::make_shared<Counter>();
  // rawequal ignores any __eq metamethod, so it is true only when both pushes gave the same
  // userdata.
  const Function same = Run<Function>("return function(a, b) return rawequal(a, b) end");
  EXPECT_TRUE(same.Call<bool>(counter, counter));
  EXPECT_FALSE(same.Call<bool>(counter, std::make_shared<Counter>()));
  // Objects work as table keys across pushes.
  const Function count_keys = Run<Function>(
      "return function(a, b, c) local t = {} t[a] = 1 t[b] = 2 t[c] = 3 local n = 0\n"
      "  for _ in pairs(t) do n = n + 1 end return n end");
  WidgetHandle widget{std::make_shared<WidgetSlot>()};
  // The first two arguments are one key, so t[b] = 2 overwrites t[a]; with the widget the table
  // has 2 keys.
  EXPECT_EQ(count_keys.Call<int>(counter, counter, widget), 2);
  // The second handle is a separate C++ value with the same slot: identity follows the object, not
  // the handle that carries it.
  EXPECT_TRUE(same.Call<bool>(widget, WidgetHandle{widget.slot}));
}

}  // namespace
