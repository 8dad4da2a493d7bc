// Lua peers of components: the construction, close and dispose hooks, the script-made component
// classes, and the script surface of the toolkit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lua/lua_module.hpp"
#include "platform/core/log_console.hpp"
#include "platform/ui/g_button.hpp"
#include "platform/ui/g_root.hpp"
#include "platform/ui/stage.hpp"
#include "platform/ui/ui_object_factory.hpp"
#include "platform/ui/ui_package.hpp"
#include "ui/lua_peer.hpp"
#include "ui_lua_fixture.hpp"

namespace zt::ui {
namespace {

using ::testing::HasSubstr;

// ExpectError lets a table row state either outcome in one field: a fragment of the message, or ""
// for a call that must succeed.
class LuaPeerTest : public UiLuaTest {
 protected:
  // `expected` "" means no error at all.
  static void ExpectError(const std::string& error, const char* expected, const char* what) {
    // HasSubstr("") matches every string, so an empty expectation needs the exact comparison;
    // without this branch an unexpected error would pass unnoticed.
    if (*expected)
      EXPECT_THAT(error, HasSubstr(expected)) << what;
    else
      EXPECT_EQ(error, "") << what;
  }
};

// Both hooks run inside CreateObject, so the log is complete as soon as it returns. The script
// declares `peer` before assigning the table because ctor reads it as an upvalue; `_deep` must be
// bound by then, or the getmetatable line would raise.
TEST_F(LuaPeerTest, ExtendMakesThePeerWhoseCtorSeesTheUnderscoreChildren) {
  Run(R"(
    Zentharo.FUIUtils.SetExtension('ui://bg01c1', Engine.UI.GComponent, {Extend = function(o)
      record('Extend', o.name)
      local peer
      peer = {ctor = function(c) record('ctor', c.name, getmetatable(peer._deep).__name) end}
      return peer
    end})
  )");
  auto inner = platform::UIPackage::CreateObject("Bag", "Inner");
  // The number after the hook's name is the count of recorded values. "Extend 1 " ends in a blank
  // because the one value, o.name, is still empty at that point, while ctor already reads "Inner".
  EXPECT_EQ(Log(), (std::vector<std::string>{"Extend 1 ", "ctor 2 Inner GComponent"}))
      << "Extend before the build, ctor after it, with the component and not the peer";
  EXPECT_TRUE(HasLuaPeer(*inner));
}

TEST_F(LuaPeerTest, APeerWithoutCtorStillGetsTheChildren) {
  auto inner = platform::UIPackage::CreateObject("Bag", "Inner");
  EXPECT_FALSE(HasLuaPeer(*inner));
  EXPECT_FALSE(CallLua(*inner, "ctor")) << "without a peer";
  // The table is kept in a global so that the script can look at the very table that SetLuaPeer
  // receives and LuaChildInit fills.
  Run("peer = {}");
  SetLuaPeer(*inner, Run<lua::Table>("return peer"));
  EXPECT_FALSE(CallLua(*inner, "ctor")) << "a peer without the hook";
  // Binding the children does not depend on a ctor. Of Inner's two children, only `_deep` becomes
  // a field of the peer; `plain` lacks the underscore and stays nil.
  LuaChildInit(*inner);
  EXPECT_EQ(Run<std::string>("return peer._deep.name"), "_deep");
  EXPECT_TRUE(Run<bool>("return peer.plain == nil"));
}

TEST_F(LuaPeerTest, OnDisposeRunsAfterTheChildrenWentThenThePeerIsReleased) {
  auto inner = platform::UIPackage::CreateObject("Bag", "Inner");
  Run("function disposed(c) record('OnDispose', c.numChildren, c.isDisposed) end");
  Run("peer = {OnDispose = disposed}");
  SetLuaPeer(*inner, Run<lua::Table>("return peer"));
  // The child has to be fetched before the dispose, since the component has no children
  // afterwards. The held pointer keeps it alive for the isDisposed check.
  auto deep = inner->GetChildAt(0);
  inner->Dispose();
  // Two values were recorded: numChildren is 0 and isDisposed is already true, so an OnDispose
  // hook can no longer reach the children through the component.
  EXPECT_EQ(Log(), (std::vector<std::string>{"OnDispose 2 0 true"}));
  EXPECT_TRUE(deep->isDisposed());
  EXPECT_FALSE(CallLua(*inner, "OnDispose")) << "no peer afterwards";

  auto failing = platform::UIPackage::CreateObject("Bag", "Deep");
  // Level 0 keeps Lua from putting a source position in front of the message.
  SetLuaPeer(*failing, Run<lua::Table>("return {OnDispose = function() error('dispose broke', 0) end}"));
  // The hook's error leaves Dispose as a C++ exception, so callers of Dispose must expect one; the
  // peer is released all the same.
  EXPECT_THAT(ErrorOf([&] { failing->Dispose(); }), HasSubstr("dispose broke"));
  EXPECT_FALSE(HasLuaPeer(*failing)) << "released even when the hook failed";
}

TEST_F(LuaPeerTest, BaseTypesAreToolkitClassesCheckedWhenTheItemIsMade) {
  // The base type is checked at two moments. Registration refuses what is not a toolkit class,
  // such as the quoted class name, which is only a string. GTextField passes there and fails when
  // the item is made. After a refused registration the item is made without an extension, hence
  // the empty createError in those rows.
  struct Case {
    const char* baseType;
    const char* callError;    // "" when the registration is taken
    const char* createError;  // "" when the item is made
  } cases[] = {
      {"Engine.UI.GComponent", "", ""},
      {"Engine.UI.GButton", "", ""},
      {"Engine.UI.GTextField", "", "ui://bg01c2: class GTextField is not a component"},
      {"'Engine.UI.GComponent'", "baseType must be a UI toolkit class", ""},
      {"Engine.UI", "baseType must be a UI toolkit class", ""},
      {"Zentharo.FUIUtils", "baseType must be a UI toolkit class", ""},
  };
  for (const auto& c : cases) {
    // Drops the registration of the row before. Otherwise the GTextField entry would still be in
    // force in the refused rows and make their CreateObject fail.
    platform::UIObjectFactory::Clear();
    const std::string call = "Zentharo.FUIUtils.SetExtension('ui://bg01c2', " + std::string(c.baseType) +
                             ", {Extend = function(o) return 5 end})";
    ExpectError(ErrorOf([&] { Run(call); }), c.callError, c.baseType);
    std::shared_ptr<platform::GComponent> made;
    ExpectError(ErrorOf([&] { made = platform::UIPackage::CreateObject("Bag", "Deep"); }), c.createError,
                c.baseType);
    // `made` stays null in the GTextField row, where CreateObject throws before the assignment.
    if (made) {
      EXPECT_FALSE(HasLuaPeer(*made)) << "Extend returned a number: no peer";
    }
  }
  // Deep is a plain component in the package, yet the object given to Extend is a GButton: the
  // registered base type decides the class. Extend returns nothing here and only leaves the class
  // name in a global.
  Run("Zentharo.FUIUtils.SetExtension('ui://bg01c2', Engine.UI.GButton, {Extend = function(o) kind ="
      " getmetatable(o).__name end})");
  platform::UIPackage::CreateObject("Bag", "Deep");
  EXPECT_EQ(Run<std::string>("return kind"), "GButton");
}

TEST_F(LuaPeerTest, APeerOfAClosedEnvironmentCountsAsNone) {
  auto inner = platform::UIPackage::CreateObject("Bag", "Inner");
  SetLuaPeer(*inner, Run<lua::Table>("return {OnExtendClose = function() end, OnDispose = function() end}"));
  // Shows that the hook is callable at first, so that the false after ReCreate can only come from
  // the closed environment.
  EXPECT_TRUE(CallLua(*inner, "OnExtendClose"));
  // The component outlives the Lua environment its peer belongs to. From here on the peer must be
  // treated as absent, because calling it would reach into a closed state.
  lua::LuaModule::ReCreate();
  EXPECT_FALSE(CallLua(*inner, "OnExtendClose"));
  inner->OnExtendClose();
  inner->Dispose();  // runs no hook, raises nothing
}

TEST_F(LuaPeerTest, ScriptsDriveTheToolkit) {
  auto component = platform::UIPackage::CreateObject("Bag", "Item");
  platform::GRoot::inst().AddChild(component);
  // The script finds the component through the root, so the C++ checks below look at the same
  // object from the other side.
  Run(R"(
    local root = Engine.UI.GRoot.inst
    local item = root:GetChildAt(0)
    item.name = 'A'
    item:SetXY(10, 20)
    item.sortingOrder = 2
    local button = item:GetChild('_btn')
    button.title = 'Go'
    clicks = 0
    button.onClick:Add(function() clicks = clicks + 1 end)
    item:GetChild('_label').text = 'changed'
    result = table.concat({root.numChildren, item.x, item.y, item.width, tostring(item.visible),
                           getmetatable(button).__name, tostring(Engine.UI.Stage.IsRestart)}, ' ')
  )");
  // The coordinates and the width print as "10.0" because they reach Lua as floats, while
  // numChildren is an integer and prints as "1".
  EXPECT_EQ(Run<std::string>("return result"), "1 10.0 20.0 300.0 true GButton false");
  EXPECT_EQ(component->name(), "A");
  EXPECT_EQ(component->sortingOrder(), 2);
  auto button = std::dynamic_pointer_cast<platform::GButton>(component->GetChild("_btn"));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->title(), "Go");
  // The click starts in C++ and must reach the function the script added; the counter is read back
  // from Lua.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(Run<int>("return clicks"), 1);

  // Messages is compared with the complete list, so entries from earlier steps have to go first.
  platform::Console().ClearEntries();
  Run("Engine.UI.GRoot.inst:PrintAllChildInfo()");
  EXPECT_EQ(
      platform::Console().Messages(platform::LogType::Log),
      (std::vector<std::string>{"PrintAllChildInfo======  gameObjectName  A  sortingOrder 2  visible true"}));

  Run("Engine.UI.Stage.IsRestart = true");
  EXPECT_TRUE(platform::Stage::IsRestart());
  // The restart flag set by the script shows in the display object, whose width reads 0 while it
  // is on.
  EXPECT_EQ(component->displayObject().width(), 0);
  Run("Engine.UI.Stage.IsRestart = false");
  // `component` still owns the object, so it can be examined after the script disposed it and the
  // root dropped it.
  Run("Engine.UI.GRoot.inst:GetChildAt(0):Dispose()");
  EXPECT_TRUE(component->isDisposed());
  EXPECT_TRUE(Run<bool>("return Engine.UI.GRoot.inst.numChildren == 0"));
}

}  // namespace
}  // namespace zt::ui
