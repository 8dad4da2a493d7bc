// Lua-driven windows: the table from the module's "New", the content made at the first show, and
// the five hooks of the window's life.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lua/lua_module.hpp"
#include "platform/ui/g_button.hpp"
#include "platform/ui/g_root.hpp"
#include "ui/fui_controller.hpp"
#include "ui_lua_fixture.hpp"

namespace zt::ui {
namespace {

using ::testing::HasSubstr;

// New keeps the table in the global "created", so tests can compare it with the window's own. Each
// hook records its name and arguments, and OnInit also stores the window's width at that moment.
constexpr const char* kItemModule = R"(
local M = {}
M.__index = M
function M.New(window) created = setmetatable({window = window}, M) return created end
function M.OnInit(...) record('OnInit', ...) widthAtInit = created.window.width end
function M.DoOpenAnim(...) record('DoOpenAnim', ...) end
function M.OnOpen(...) record('OnOpen', ...) end
function M.DoCloseAnim(...) record('DoCloseAnim', ...) end
function M.OnClose(...) record('OnClose', ...) end
return M
)";

// Peers on the nested components, recording their close hooks.
constexpr const char* kClosePeers = R"(
local function closing(name)
  return {Extend = function(o) return {OnExtendClose = function(c) record('OnExtendClose ' .. name) end} end}
end
Zentharo.FUIUtils.SetExtension('ui://bg01c1', Engine.UI.GComponent, closing('inner'))
Zentharo.FUIUtils.SetExtension('ui://bg01c2', Engine.UI.GComponent, closing('deep'))
)";

class FUIControllerTest : public UiLuaTest {
 protected:
  // The window name 'sub/Item' in package 'Bag' leads to this path: the folder part is kept and
  // everything is lower-cased.
  FUIControllerTest() { sources["ui/bag/sub/item.lua"] = kItemModule; }

  // The global "window" and the returned pointer are the same object, so a test can drive it from
  // C++ and inspect it from Lua.
  std::shared_ptr<FUIController> NewItem() {
    Run("window = Zentharo.FUIController.New('Bag', 'sub/Item', false)");
    return Run<std::shared_ptr<FUIController>>("return window");
  }
};

TEST_F(FUIControllerTest, TheTableComesFromTheModuleWithTheFolderPart) {
  // The folder part serves to find the module only; the window's UI name is the last part, "Item".
  auto window = NewItem();
  EXPECT_EQ(window->uiName(), "Item");
  EXPECT_TRUE(Run<bool>("return created.window == window and window._luaTable == created"));
  EXPECT_FALSE(window->contentPane()) << "no content before the first show";

  struct Case {
    const char* source;  // nullptr: no module
    const char* error;
  } cases[] = {
      {nullptr, "ui/bag/other"},
      {"return 42", "is not a table"},
      {"return {}", "New"},
  };
  // The rows fail one step later each time: the module is not found, it returns no table, or its
  // table has no New.
  for (const auto& c : cases) {
    if (c.source) sources["ui/bag/other.lua"] = c.source;
    // Without this, the module result loaded for the previous row would be used in place of the
    // new source.
    lua::LuaModule::Instance().ClearAllCache();
    // An object left by an earlier row would hide that this construction created nothing, so the
    // variable is cleared first.
    Run("made = nil");
    const std::string error =
        ErrorOf([&] { Run("made = Zentharo.FUIController.New('Bag', 'Other', false)"); });
    EXPECT_THAT(error, HasSubstr(c.error)) << (c.source ? c.source : "missing");
    EXPECT_TRUE(Run<bool>("return made == nil")) << "nothing is created";
  }
}

TEST_F(FUIControllerTest, ShowsRunTheOpenHooksWithTheLastArguments) {
  auto window = NewItem();
  window->Show();
  ASSERT_TRUE(window->contentPane());
  EXPECT_EQ(window->contentPane()->resourceURL(), "ui://bg01c0");
  // A log line is the hook's name, the number of arguments and the arguments, with "t" for the
  // window's table. OnInit receives the table even when SetArgs was never called.
  EXPECT_EQ(Log(), (std::vector<std::string>{"OnInit 1 t", "DoOpenAnim 0", "OnOpen 0"}))
      << "without SetArgs the open hooks get nothing, not even the table";

  // SetArgs({}) differs from no call at all: the table is then passed, giving 1 argument. With
  // {argA, 2} the two values follow it, giving 3. The last row shows that the arguments are kept
  // for later shows.
  struct Case {
    const char* setArgs;  // nullptr: show again as before
    std::vector<std::string> expected;
  } cases[] = {
      {nullptr, {"DoOpenAnim 0", "OnOpen 0"}},
      {"window:SetArgs({})", {"DoOpenAnim 1 t", "OnOpen 1 t"}},
      {"argA = {}; window:SetArgs({argA, 2})", {"DoOpenAnim 3 t a 2", "OnOpen 3 t a 2"}},
      {nullptr, {"DoOpenAnim 3 t a 2", "OnOpen 3 t a 2"}},
  };
  for (const auto& c : cases) {
    if (c.setArgs) Run(c.setArgs);
    ClearLog();
    // Showing a window that is already open runs the open hooks again, but OnInit ran only at the
    // first show and is absent from each expected list.
    window->Show();
    EXPECT_EQ(Log(), c.expected) << (c.setArgs ? c.setArgs : "again");
  }
}

TEST_F(FUIControllerTest, UnderscoreChildrenReachTheTableAsTheirOwnClasses) {
  auto window = NewItem();
  window->Show();
  // The metatable's name shows that the script gets the child as its real class, not as a general
  // object, so members such as title work.
  EXPECT_EQ(Run<std::string>("return getmetatable(created._btn).__name"), "GButton");
  EXPECT_EQ(Run<std::string>("return created._btn.title"), "OK");
  EXPECT_EQ(Run<std::string>("return getmetatable(created._label).__name"), "GTextField");
  EXPECT_TRUE(Run<bool>("return created.btn == nil")) << "only names with a leading _";
  // The field refers to the child itself, so changes made through it are seen in the content.
  EXPECT_TRUE(Run<bool>("return created._btn == window.contentPane:GetChild('_btn')"));
}

TEST_F(FUIControllerTest, AHideRunsTheCloseHooksThenThePeersInnermostFirst) {
  // The extensions are set before the first show, because that is when the content and its nested
  // components are created.
  Run(kClosePeers);
  auto window = NewItem();
  window->Show();
  ClearLog();
  window->Hide();
  EXPECT_FALSE(window->isShowing());
  // The window's own hooks come first and receive the table. The peers' hooks follow without
  // arguments, the deepest component before the one that holds it.
  EXPECT_EQ(Log(), (std::vector<std::string>{"DoCloseAnim 1 t", "OnClose 1 t", "OnExtendClose deep 0",
                                             "OnExtendClose inner 0"}));
}

TEST_F(FUIControllerTest, AFullScreenWindowTakesTheRootsSizeAfterOnInit) {
  sources["ui/bag/item.lua"] = kItemModule;
  Run("window = Zentharo.FUIController.New('Bag', 'Item', true)");
  auto window = Run<std::shared_ptr<FUIController>>("return window");
  window->Show();
  // During OnInit the window still had the width 300 of its content; the root's size is applied
  // only afterwards, so a script must not rely on the full-screen size there.
  EXPECT_EQ(Run<double>("return widthAtInit"), 300);
  EXPECT_EQ(window->width(), platform::GRoot::inst().width());
}

TEST_F(FUIControllerTest, FailuresReachTheCallerAndAFailedInitialisationIsTriedAgain) {
  // The module is valid but the package has no component of that name. The constructor therefore
  // succeeds and the failure appears at the first show, when the content is made.
  sources["ui/bag/gone.lua"] = "return {New = function(w) return {} end}";
  Run("gone = Zentharo.FUIController.New('Bag', 'Gone', false)");
  auto gone = Run<std::shared_ptr<FUIController>>("return gone");
  EXPECT_THAT(ErrorOf([&] { gone->Show(); }), HasSubstr("Gone"));
  EXPECT_FALSE(gone->contentPane());
  EXPECT_FALSE(gone->isShowing());

  // The global switch lets the same window fail its first initialisation and pass the second
  // without loading another module.
  Run("fail = true");
  sources["ui/bag/item.lua"] =
      "return {New = function(w) return {OnInit = function() if fail then error('init broke', 0) end end,"
      " OnClose = function() error('close broke', 0) end} end}";
  Run("flaky = Zentharo.FUIController.New('Bag', 'Item', false)");
  auto flaky = Run<std::shared_ptr<FUIController>>("return flaky");
  EXPECT_THAT(ErrorOf([&] { flaky->Show(); }), HasSubstr("init broke"));
  EXPECT_FALSE(flaky->contentPane()) << "no content after a failed initialisation";
  Run("fail = false");
  // The failed show left no content behind, so this one creates it anew and runs OnInit again
  // instead of opening a half-initialised window.
  flaky->Show();
  EXPECT_TRUE(flaky->contentPane());
  // An error in a close hook is not swallowed; it reaches whoever called Hide.
  EXPECT_THAT(ErrorOf([&] { flaky->Hide(); }), HasSubstr("close broke"));

  // Disposal releases the Lua table, and from then on a show raises an error instead of building
  // the content again.
  flaky->Dispose();
  EXPECT_TRUE(Run<bool>("return flaky._luaTable == nil"));
  EXPECT_THAT(ErrorOf([&] { flaky->Show(); }), HasSubstr("disposed"));
}

TEST_F(FUIControllerTest, ScriptSlotsAndTheTableAreReadAndWritten) {
  auto window = NewItem();
  // The table may be swapped for any other or set to nil from a script; C++ then sees an empty
  // reference.
  Run("window.key = 'bag'; window.uiType = 7; other = {}; window._luaTable = other");
  EXPECT_EQ(window->key, "bag");
  EXPECT_EQ(window->uiType, 7);
  EXPECT_TRUE(Run<bool>("return window._luaTable == other"));
  Run("window._luaTable = nil");
  EXPECT_FALSE(window->luaTable());
}

TEST_F(FUIControllerTest, HooksOfAClosedEnvironmentCountAsMissing) {
  auto window = NewItem();
  window->Show();
  window->Hide();
  // The window outlives the Lua environment because C++ holds it, while its table belonged to the
  // old one. Such a table counts as absent, so showing, hiding and disposing must work without
  // calling into Lua.
  lua::LuaModule::ReCreate();
  window->Show();  // nothing to call, nothing raised
  window->Hide();
  EXPECT_FALSE(window->luaTable());
  window->Dispose();
}

}  // namespace
}  // namespace zt::ui
