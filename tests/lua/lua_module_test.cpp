// The Lua environment holder: module loading through the resource manager's script source, the
// import cache, object construction through "New", and rebuilding the environment.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lua/hooks.hpp"
#include "lua/kit.hpp"
#include "lua/lua_module.hpp"

namespace zt::lua {
namespace {

// The script source the loader reads: sources by lower-case path, and every path asked for.
class LuaModuleTest : public ::testing::Test {
 protected:
  // LuaModule is a single shared instance, so each test installs its own script source and then
  // rebuilds the environment, with no setup callbacks left over.
  void SetUp() override {
    Hooks().getLuaFile = [this](const std::string& relPath) {
      // Requests are recorded before the lookup, so misses count too and tests can check how
      // often, and under which path, the loader asked.
      asked.push_back(relPath);
      auto it = sources.find(relPath);
      // An empty result is the only sign of a missing script, so a missing script and an empty one
      // look the same to the loader.
      if (it == sources.end()) return std::vector<std::uint8_t>{};
      return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
    };
    Hooks().environmentSetup.clear();
    LuaModule::ReCreate();
  }
  // The hook captures this, so it has to be replaced before the fixture is destroyed. That comes
  // before the rebuild, so the new environment is made with the restored hooks.
  void TearDown() override {
    RestoreDefaultHooks();
    LuaModule::ReCreate();
  }

  LuaModule& module() { return LuaModule::Instance(); }
  // The state is fetched anew on each call, because a stored pointer would be stale after
  // ReCreate.
  lua_State* L() { return module().L(); }
  template <class R = void>
  R Run(const std::string& code) {
    return lua::Run<R>(L(), code, "=test");
  }
  // Catches any std::exception, so errors thrown by the C++ side are reported as well as Lua
  // errors.
  std::string ErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  // Keys are lower-case and end in ".lua", the form in which the loader asks for them.
  std::map<std::string, std::string> sources;
  std::vector<std::string> asked;
};

// Both spellings become "net/network", so the second import is answered from the cache: runs stays
// 1 and the source is asked for once.
TEST_F(LuaModuleTest, ImportCachesByLowerCasedNameAndRunsTheModuleOnce) {
  sources["net/network.lua"] = "runs = (runs or 0) + 1; return { name = 'network' }";
  Ref first = module().Import("Net/Network");
  Ref second = module().Import("NET/network");

  EXPECT_TRUE(first.RawEquals(second));
  EXPECT_EQ(Table(first).Get<std::string>("name"), "network");
  EXPECT_EQ(Run<int>("return runs"), 1);
  EXPECT_EQ(asked, std::vector<std::string>{"net/network.lua"});
  EXPECT_TRUE(module().IsCached("net/network"));
}

// Unlike Import, CallScript goes through require with the name as given and does not fill the
// import cache. The source is still looked up as "hud.lua".
TEST_F(LuaModuleTest, CallScriptReturnsTheModuleValueItselfAndKeepsThePathAsGiven) {
  sources["hud.lua"] = "return { kind = 'hud' }";
  // The first require of a module also returns its loader data; only the module value counts.
  Ref value = module().CallScript("Hud");
  ASSERT_EQ(value.Type(), LUA_TTABLE);
  EXPECT_EQ(Table(value).Get<std::string>("kind"), "hud");
  // require keeps the name unchanged, so Lua's own cache knows "Hud", not "hud".
  EXPECT_TRUE(Run<bool>("return package.loaded.Hud ~= nil and package.loaded.hud == nil"));
  EXPECT_FALSE(module().IsCached("hud"));
}

// Lua's require yields true for a module that returns nothing. That value has to be cached like
// any other, or the second import would run the script again.
TEST_F(LuaModuleTest, AModuleReturningNothingCachesTrueAndRunsOnce) {
  sources["setup.lua"] = "setups = (setups or 0) + 1";
  EXPECT_TRUE(module().Import("Setup").As<bool>());
  EXPECT_TRUE(module().Import("setup").As<bool>());
  EXPECT_EQ(Run<int>("return setups"), 1);
}

TEST_F(LuaModuleTest, AFailingModuleRaisesWithItsTracebackAndIsNotCached) {
  // The error is raised on the second line, which is where the ":2:" in the expected message comes
  // from.
  sources["broken.lua"] = "local x = 1\nerror('broken on load')";
  try {
    module().Import("Broken");
    FAIL() << "expected an error";
  } catch (const LuaError& e) {
    EXPECT_NE(e.Message().find("broken.lua:2: broken on load"), std::string::npos) << e.Message();
    EXPECT_NE(e.Traceback().find("stack traceback"), std::string::npos);
  }
  EXPECT_FALSE(module().IsCached("broken"));

  sources["broken.lua"] = "return 'fixed'";
  // Clears any entry in Lua's own cache, so the next import has to read the changed source. It
  // succeeds because the failed attempt left nothing in the import cache.
  Run("package.loaded.broken = nil");
  EXPECT_EQ(module().Import("broken").As<std::string>(), "fixed");
}

TEST_F(LuaModuleTest, MissingEmptyAndBinarySourcesAreNotModules) {
  sources["empty.lua"] = "";
  // string.dump gives precompiled bytecode. The loader finds this script, but only source text may
  // be loaded, so the message differs from "not found".
  sources["compiled.lua"] = Run<std::string>("return string.dump(function() return 1 end)");
  struct Case {
    const char* name;
    const char* message;
  };
  for (const Case& c :
       {Case{"missing", "module 'missing' not found"}, Case{"empty", "module 'empty' not found"},
        Case{"compiled", "attempt to load a binary chunk"}}) {
    EXPECT_NE(ErrorOf([&] { module().Import(c.name); }).find(c.message), std::string::npos) << c.name;
    EXPECT_FALSE(module().IsCached(c.name)) << c.name;
  }
  EXPECT_EQ(LuaModule::CustomLoader("Empty"), std::nullopt);
  EXPECT_EQ(LuaModule::CustomLoader("Missing"), std::nullopt);
}

TEST_F(LuaModuleTest, ANameWithQuotesOrNewlinesIsOnlyAName) {
  // If Import pasted the name into a piece of Lua code, the quote would end the string and the
  // assignment would run. As a plain value it is just a module that does not exist.
  const std::string hostile = "x'); injected = true; --\nrequire('y";
  EXPECT_NE(ErrorOf([&] { module().Import(hostile); }).find("not found"), std::string::npos);
  EXPECT_TRUE(Run<bool>("return injected == nil"));
  // The loader was asked for exactly that name.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "x'); injected = true; --\nrequire('y.lua");
}

// require looks in package.preload before it uses other searchers, so the built-in wins over the
// script of the same name and the source hook is never called.
TEST_F(LuaModuleTest, BuiltInsAreFoundBeforeTheResourceManager) {
  sources["cjson.lua"] = "return 'a script shadowing the built-in'";
  EXPECT_EQ(Run<std::string>("return require('CJson').encode({1, 2})"), "[1,2]");
  EXPECT_TRUE(Run<bool>(
      "return package.preload.pb ~= nil and package.preload.sqlite ~= nil and package.preload.CJson ~= nil"));
  EXPECT_TRUE(asked.empty());
}

TEST_F(LuaModuleTest, CreateByNewCallsNewWithOnlyTheTarget) {
  // select('#', ...) counts the values New received, so a self or any extra argument would make it
  // more than 1.
  sources["game/hero.lua"] = R"(
    local Hero = {}
    function Hero.New(...) return { count = select('#', ...), target = ... } end
    return Hero)";
  Table target = Table::New(L());
  target.RawSet("id", 7);
  Table hero = module().CreateByNew("Game/Hero", target);
  ASSERT_FALSE(hero.IsNil());
  EXPECT_EQ(hero.Get<int>("count"), 1);
  EXPECT_TRUE(hero.Get<Ref>("target").RawEquals(target));
  // The class is imported once; a second object reuses it.
  module().CreateByNew("game/HERO", 1);
  EXPECT_EQ(asked.size(), 1u);
}

// New returning no value at all is an error, while returning nil or a value that is no table gives
// a null Table without one. The silent and nilnew scripts differ only in that.
TEST_F(LuaModuleTest, CreateByNewRejectsWhatCannotBuildAnObject) {
  sources["number.lua"] = "return 5";
  sources["nonew.lua"] = "return {}";
  sources["silent.lua"] = "return { New = function() end }";
  sources["scalar.lua"] = "return { New = function() return 5 end }";
  sources["nilnew.lua"] = "return { New = function() return nil end }";
  struct Case {
    const char* path;
    const char* error;  // "" when it returns a null table
  };
  for (const Case& c : {Case{"number", "is not a table"}, Case{"nonew", "has no function New"},
                        Case{"silent", "returned no value"}, Case{"scalar", ""}, Case{"nilnew", ""}}) {
    Table result;
    std::string error = ErrorOf([&] { result = module().CreateByNew(c.path, 0); });
    if (*c.error == '\0') {
      EXPECT_EQ(error, "") << c.path;
      EXPECT_TRUE(result.IsNil()) << c.path;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
    }
  }
}

TEST_F(LuaModuleTest, ReCreateStartsAFreshEnvironmentWithAnEmptyCache) {
  sources["counter.lua"] = "loads = (loads or 0) + 1; return { loads = loads }";
  int setups = 0;
  // Counts its runs and leaves the number in the new state, which shows that ReCreate calls it
  // once per environment: two rebuilds give 2 on both sides.
  Hooks().environmentSetup.push_back([&setups](lua_State* S) {
    ++setups;
    lua_pushinteger(S, setups);
    lua_setglobal(S, "setupNumber");
  });
  LuaModule::ReCreate();
  Ref before = module().Import("counter");

  LuaModule::ReCreate();
  // A Ref into the old environment reports that it is dead. The global loads went with that state,
  // so the module counts from 1 again and not to 2.
  EXPECT_FALSE(before.Alive());
  EXPECT_FALSE(module().IsCached("counter"));
  Ref after = module().Import("counter");
  EXPECT_EQ(Table(after).Get<int>("loads"), 1);  // ran again, in a state that never saw it
  EXPECT_EQ(Run<int>("return setupNumber"), 2);
  EXPECT_EQ(setups, 2);
  EXPECT_EQ(Run<std::string>("return require('CJson').encode({})"), "{}");
}

TEST_F(LuaModuleTest, ReCreateIsRefusedWhileLuaCodeOfTheEnvironmentRuns) {
  sources["keep.lua"] = "return { alive = true }";
  Ref kept = module().Import("keep");
  // This binding calls the C++ ReCreate from inside a running chunk. Closing the state there would
  // pull it away from under the code still executing in it, so the call must raise an error. The
  // script's own ReCreate is refused with a different message.
  ClassBinder<void>(L(), "Test", "Host").Static("Rebuild", [] { LuaModule::ReCreate(); });
  EXPECT_NE(ErrorOf([&] { Run("Test.Host.Rebuild()"); }).find("Lua code of the environment is running"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { Run("Zentharo.LuaModule.ReCreate()"); }).find("cannot run from Lua"),
            std::string::npos);
  // A refused rebuild must change nothing: the old references and the import cache are still in
  // place.
  EXPECT_TRUE(kept.Alive());
  EXPECT_TRUE(module().IsCached("keep"));
}

TEST_F(LuaModuleTest, ScriptsReachTheHolderAndItsEnvironment) {
  sources["pet.lua"] = "return { New = function(owner) return { owner = owner } end }";
  // DoString hands back all results of the chunk as one table. CustomLoader returns the source
  // text without running it, and its empty result arrives in Lua as nil.
  Run(R"(
    local m = Zentharo.LuaModule.Instance
    local pet = m:CreateByNew("Pet", "ann")
    assert(pet.owner == "ann")
    assert(m:Import("PET") == m:Import("pet"))
    local results = m._luaEnv:DoString("return 1, 'two'")
    assert(#results == 2 and results[1] == 1 and results[2] == "two")
    assert(Zentharo.LuaModule.CustomLoader("Pet") == "return { New = function(owner) return { owner = owner } end }")
    assert(Zentharo.LuaModule.CustomLoader("nothing") == nil)
  )");
  EXPECT_TRUE(module().IsCached("pet"));
}

}  // namespace
}  // namespace zt::lua
