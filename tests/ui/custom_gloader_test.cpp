// The external-image loader: requests to Lua, answers, the texture cache and its release.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lua/lua_module.hpp"
#include "platform/core/log_console.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "ui/custom_gloader.hpp"
#include "ui_lua_fixture.hpp"

namespace zt::ui {
namespace {

using ::testing::HasSubstr;

// The fake module appends each requested URL and a ';' to the global "asked", so a test can read
// both the order and the number of requests. Setting "asked" to nil from a test starts a fresh
// record.
constexpr const char* kDynamicRes = R"(
local M = {}
function M.LuaGetTexture2D(url) asked = (asked or '') .. url .. ';' end
return M
)";

class CustomGLoaderTest : public UiLuaTest {
 protected:
  // The loader's bindings, waiting lists and cache are static and outlive a fixture, so they are
  // torn down here and again in the destructor. The module source is in place before any loader
  // exists, because the first request is what binds it.
  CustomGLoaderTest() {
    sources["hotupdate/dynamicres/dynamicres.lua"] = kDynamicRes;
    CustomGLoader::DisposeLuaTable();
    CustomGLoader::Install();
  }
  ~CustomGLoaderTest() override { CustomGLoader::DisposeLuaTable(); }

  // The cast succeeds only because Install() makes the platform factory build this class;
  // otherwise SetUrl would go through a null pointer. SetUrl sends the request at once, so a test
  // that counts requests has to count calls to this helper.
  static std::shared_ptr<CustomGLoader> Loader(const std::string& url) {
    auto loader = std::dynamic_pointer_cast<CustomGLoader>(platform::UIObjectFactory::NewLoader());
    loader->SetUrl(url);
    return loader;
  }
  static std::shared_ptr<platform::Texture2D> Tex(const std::string& name) {
    return std::make_shared<platform::Texture2D>(name, 4, 2);
  }
  std::string Asked() { return Run<std::string>("return asked or ''"); }
};

// Four loaders ask for one URL, then two drop out in different ways, one by a new URL and one by
// disposal. A single answer must reach just the two that still wait.
TEST_F(CustomGLoaderTest, RequestsGoToLuaAndAnswersServeEveryWaitingLoader) {
  platform::Console().ClearEntries();
  auto first = Loader("http://cdn/a.png");
  auto second = Loader("http://cdn/a.png");
  auto moved = Loader("http://cdn/a.png");
  auto gone = Loader("http://cdn/a.png");
  moved->SetUrl("http://cdn/b.png");
  gone->Dispose();
  // Four requests for a.png come from the four loaders and the one for b.png from the move;
  // disposing a loader asks nothing. Requests for the same URL are not merged, although one answer
  // serves them all.
  EXPECT_EQ(Asked(), "http://cdn/a.png;http://cdn/a.png;http://cdn/a.png;http://cdn/a.png;http://cdn/b.png;")
      << "Lua is asked on every request";
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log),
              ::testing::Contains("CustomGLoader========http://cdn/a.png"));

  auto tex = Tex("a");
  CustomGLoader::OnGetTexutre2D("http://cdn/a.png", tex);
  ASSERT_TRUE(first->texture());
  EXPECT_EQ(first->texture(), second->texture()) << "one cached wrapper serves both";
  EXPECT_EQ(first->texture()->nativeTexture(), tex);
  EXPECT_FALSE(moved->texture()) << "its URL changed";
  // The late texture must not replace the cached wrapper, which first and second are already
  // showing.
  CustomGLoader::OnGetTexutre2D("http://cdn/a.png", Tex("late"));  // nobody waits: ignored
  EXPECT_EQ(CustomGLoader::cached().at("http://cdn/a.png")->nativeTexture(), tex);

  // With the record cleared, an empty result below proves that the cached URL was served without
  // Lua.
  Run("asked = nil");
  auto third = Loader("http://cdn/a.png");
  EXPECT_EQ(third->texture(), first->texture()) << "a cached URL succeeds at once";
  EXPECT_EQ(Asked(), "");
  auto package = Loader("ui://nope");
  auto null = Loader("null");
  EXPECT_EQ(Asked(), "") << "package URLs and \"null\" never reach Lua";
  EXPECT_THAT(platform::Console().Messages(platform::LogType::Log), ::testing::Contains("url is null"));

  // Freed before the answer: skipped.
  auto freed = Loader("http://cdn/c.png");
  // This drops the last owner while the loader is still listed as waiting. The list must not keep
  // it alive, and the answer that follows has to pass over the dead entry.
  freed.reset();
  CustomGLoader::OnGetTexutre2D("http://cdn/c.png", Tex("c"));
  // Emptying the URL takes the texture from this loader only. The wrapper is shared, so it must
  // stay usable for the other loaders and for later requests.
  first->SetUrl("");
  EXPECT_FALSE(CustomGLoader::cached().at("http://cdn/a.png")->disposed())
      << "changing a URL keeps the cache";
}

// A null texture is the failed answer. It leaves no cache entry, which is why the second loader's
// request goes to Lua again instead of finding a stored failure.
TEST_F(CustomGLoaderTest, AFailedAnswerFailsTheWaitersAndTheNextRequestAsksAgain) {
  auto a = Loader("http://cdn/x.png");
  CustomGLoader::OnGetTexutre2D("http://cdn/x.png", nullptr);
  EXPECT_FALSE(a->texture());
  EXPECT_FALSE(CustomGLoader::cached().contains("http://cdn/x.png"));
  Run("asked = nil");
  auto b = Loader("http://cdn/x.png");
  EXPECT_EQ(Asked(), "http://cdn/x.png;");
}

TEST_F(CustomGLoaderTest, DisposalsUnloadAndDropTheirEntries) {
  // Each loader lives for one turn and is answered before it goes, so the cache ends up with four
  // wrappers that no loader shows.
  for (const char* url : {"http://cdn/icons/1.png", "http://cdn/icons/2.png", "http://cdn/big/3.png", "u"}) {
    auto loader = Loader(url);
    CustomGLoader::OnGetTexutre2D(url, Tex(url));
  }
  // A copy of the map, not a reference: it keeps the wrappers alive after the cache drops them, so
  // their disposed state can still be read below.
  auto keep = CustomGLoader::cached();
  CustomGLoader::DisposeTextureByName("u");
  EXPECT_TRUE(keep.at("u")->disposed());
  EXPECT_EQ(keep.at("u")->destroyMethod, platform::DestroyMethod::Unload);
  // The name matches part of the URL path. Of the three entries left after "u", both under "icons"
  // go and only big/3.png remains.
  CustomGLoader::DisposeTextureByBundleName("icons");
  EXPECT_TRUE(keep.at("http://cdn/icons/1.png")->disposed());
  EXPECT_TRUE(keep.at("http://cdn/icons/2.png")->disposed());
  EXPECT_EQ(CustomGLoader::cached().size(), 1u);

  CustomGLoader::DisposeTexture(keep.at("http://cdn/big/3.png"));
  EXPECT_TRUE(CustomGLoader::cached().empty()) << "a disposed wrapper leaves the cache";
  Run("asked = nil");
  // This loader is left waiting on purpose; the end of the test answers it after the teardown.
  auto again = Loader("http://cdn/big/3.png");
  EXPECT_EQ(Asked(), "http://cdn/big/3.png;");

  auto script = Loader("s");
  CustomGLoader::OnGetTexutre2D("s", Tex("s"));
  // The count is 1 because only "s" has been answered. The URL that is still waiting has no cache
  // entry.
  EXPECT_EQ(
      Run<int>("local n = 0 for url, t in pairs(Zentharo.CustomGLoader.cached) do n = n + 1 end return n"),
      1);
  // Assigning nil from Lua erases the entry in the C++ map but skips the disposal that the Dispose
  // functions do, so a loader already showing the texture keeps it.
  Run("Zentharo.CustomGLoader.cached['s'] = nil");
  EXPECT_TRUE(CustomGLoader::cached().empty()) << "scripts see the cache itself";
  EXPECT_FALSE(script->texture()->disposed()) << "an entry removed from Lua is not disposed";

  CustomGLoader::DisposeLuaTable();
  EXPECT_TRUE(CustomGLoader::callbacks().empty()) << "a loader waiting at the teardown waits for nothing";
  // The teardown emptied the waiting lists, so this answer finds no one, even though the loader is
  // alive and still has the URL.
  CustomGLoader::OnGetTexutre2D("http://cdn/big/3.png", Tex("late"));
  EXPECT_FALSE(again->texture());
}

TEST_F(CustomGLoaderTest, ScriptsSeeTheWaitingListsThemselves) {
  const std::string url = "http://cdn/a.png";
  auto kept = Loader(url);
  Loader(url);  // freed at once: not shown to scripts
  auto other = Loader(url);
  // The temporary loader dies at the end of the statement, but its URL stays a key in the table.
  // That is why the script counts two keys below.
  Loader("http://cdn/b.png");
  // The binding hands the C++ loader to scripts, so a test can check that a list entry is the same
  // object and can build a list of its own.
  lua::ClassBinder<void>(L(), "Test", "Held").Static("kept", [kept] { return kept; });
  Run("w = Zentharo.CustomGLoader.callbacks");
  // The list for a.png shows 2 loaders out of 3 requests, since the freed one is left out, while
  // #w counts the URLs, a.png and b.png.
  EXPECT_EQ(Run<std::string>("local l = w['" + url + "'] return #l .. ' ' .. l[1].url .. ' ' .. #w"),
            "2 " + url + " 2");
  EXPECT_TRUE(Run<bool>("return w['" + url + "'][1] == Test.Held.kept()"));

  // The new list holds one loader, so the other one loses its place although its request was made
  // and its URL is unchanged.
  Run("w['" + url + "'] = {Test.Held.kept()}");
  CustomGLoader::OnGetTexutre2D(url, Tex("a"));
  EXPECT_TRUE(kept->texture()) << "the list a script wrote is the one answered";
  EXPECT_FALSE(other->texture());

  // A number is not a loader, so the write is refused, and the error names the key it was meant
  // for.
  EXPECT_THAT(ErrorOf([&] { Run("w['http://cdn/b.png'] = {1}"); }), HasSubstr("[\"http://cdn/b.png\"]"));
  // The C++ list still counts the entry whose loader was freed; only the view given to scripts
  // leaves such entries out.
  ASSERT_EQ(CustomGLoader::callbacks().at("http://cdn/b.png").size(), 1u)
      << "a refused write changes nothing";
  Run("w['http://cdn/b.png'] = nil");
  CustomGLoader::OnGetTexutre2D("http://cdn/b.png", Tex("b"));
  EXPECT_FALSE(CustomGLoader::cached().contains("http://cdn/b.png")) << "removed from Lua, nobody waits";
}

TEST_F(CustomGLoaderTest, ScriptsReadAndReplaceTheBoundModuleAndFunction) {
  const std::string cls = "Zentharo.CustomGLoader.";
  EXPECT_TRUE(Run<bool>("return " + cls + "_luaTable == nil and " + cls + "_texLoader == nil"))
      << "bound on first need";
  Loader("http://cdn/a.png");
  EXPECT_TRUE(Run<bool>("return " + cls + "_luaTable.LuaGetTexture2D == " + cls + "_texLoader"));

  // Requests go through the bound function, not through a fresh lookup in the module, so replacing
  // the binding redirects them.
  Run(cls + "_texLoader = function(url) mine = url end");
  Loader("http://cdn/b.png");
  EXPECT_EQ(Run<std::string>("return mine"), "http://cdn/b.png");
  EXPECT_EQ(Asked(), "http://cdn/a.png;") << "the module's function is no longer asked";

  // Clearing the function alone does not fetch it from the module again. Binding happens only when
  // the module itself is unbound, so the request fails and names the function.
  Run(cls + "_texLoader = nil");
  EXPECT_THAT(ErrorOf([&] { Loader("http://cdn/c.png"); }), HasSubstr("LuaGetTexture2D"))
      << "the module stays bound, without its function";
  // With the module unbound, the next request binds module and function together. The failed c.png
  // request never reached Lua, so it is absent from the record.
  Run(cls + "_luaTable = nil");
  Loader("http://cdn/d.png");
  EXPECT_EQ(Asked(), "http://cdn/a.png;http://cdn/d.png;") << "both bound again";

  for (const char* bad : {"_luaTable = 3", "_texLoader = {}"})
    EXPECT_THAT(ErrorOf([&] { Run(cls + bad); }), HasSubstr("expected")) << bad;
  EXPECT_TRUE(Run<bool>("return " + cls + "_texLoader ~= nil")) << "a refused value changes nothing";
  CustomGLoader::DisposeLuaTable();
  EXPECT_TRUE(Run<bool>("return " + cls + "_luaTable == nil and " + cls + "_texLoader == nil"));
}

TEST_F(CustomGLoaderTest, ScriptsSeeTheTextureALoaderShows) {
  auto loader = Loader("http://cdn/a.png");
  lua::ClassBinder<void>(L(), "Test", "Held").Static("loader", [loader] { return loader; });
  EXPECT_TRUE(Run<bool>("return Test.Held.loader().texture == nil")) << "waiting, it shows nothing";
  CustomGLoader::OnGetTexutre2D("http://cdn/a.png", Tex("a"));
  EXPECT_TRUE(Run<bool>("local t = Test.Held.loader().texture return t ~= nil and not t.disposed"));
  // Disposal reaches the loader through the shared wrapper: its texture then reads as nil, as it
  // did while it was waiting.
  Run("Zentharo.CustomGLoader.DisposeTexture(Test.Held.loader().texture)");
  EXPECT_TRUE(Run<bool>("return Test.Held.loader().texture == nil")) << "a disposed texture shows nothing";
}

TEST_F(CustomGLoaderTest, AMissingModuleOrFunctionIsNamedOnEveryRequest) {
  struct Case {
    const char* source;  // nullptr: no module
    const char* named;
  } cases[] = {
      {nullptr, "HotUpdate/DynamicRes/DynamicRes"},
      {"return {}", "LuaGetTexture2D"},
  };
  // The previous case leaves state in two places, the loader's own bindings and the Lua module
  // cache. Both are cleared, or a changed source would not be read.
  for (const auto& c : cases) {
    CustomGLoader::DisposeLuaTable();
    lua::LuaModule::Instance().ClearAllCache();
    if (c.source)
      sources["hotupdate/dynamicres/dynamicres.lua"] = c.source;
    else
      sources.erase("hotupdate/dynamicres/dynamicres.lua");
    // The second request shows that a failed binding is not remembered as done: it tries again and
    // raises the same error.
    for (int request = 0; request < 2; ++request) {
      std::shared_ptr<CustomGLoader> loader;
      EXPECT_THAT(ErrorOf([&] { loader = Loader("http://cdn/z.png"); }), HasSubstr(c.named)) << request;
    }
  }
}

}  // namespace
}  // namespace zt::ui
