/*
 * Builds the world the Lua UI tests run in: a reset toolkit with a stage and the "Bag" package,
 * and a new Lua environment holding the UI bindings and the recorder. The hooks must be in place
 * before ReCreate, which builds the environment with them, and the recorder is loaded last because
 * ReCreate would discard it.
 */
#include "ui_lua_fixture.hpp"

#include "lua/hooks.hpp"
#include "lua/lua_module.hpp"
#include "platform/ui/stage.hpp"
#include "platform/ui/ui_package.hpp"
#include "platform/ui/ui_testing.hpp"
#include "ui/lua_bindings.hpp"

namespace zt::ui {
namespace {

constexpr const char* kBag = R"(<?xml version="1.0" encoding="utf-8"?>
<package id="bg01" name="Bag">
  <component id="c0" name="Item" width="300" height="200">
    <instance name="btn" src="b0"/>
    <instance name="_btn" src="b0" title="OK"/>
    <text name="_label" text="hello"/>
    <instance name="_inner" src="c1"/>
  </component>
  <component id="c1" name="Inner" width="50" height="50">
    <instance name="_deep" src="c2"/>
    <text name="plain" text="x"/>
  </component>
  <component id="c2" name="Deep" width="10" height="10"/>
  <button id="b0" name="Btn" width="80" height="30">
    <text name="title" text="design"/>
  </button>
</package>
)";

// The nil checks matter because `created` and `argA` are nil until a test sets them; a nil
// argument would otherwise print as "t". Counting with select('#') keeps nils: record('f', nil)
// logs "f 1 nil".
constexpr const char* kRecord = R"(
log = {}
function record(name, ...)
  local parts = {name, tostring(select('#', ...))}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    if v ~= nil and v == created then v = 't' elseif v ~= nil and v == argA then v = 'a' end
    parts[#parts + 1] = tostring(v)
  end
  log[#log + 1] = table.concat(parts, ' ')
end
)";

}  // namespace

UiLuaTest::UiLuaTest() {
  platform::ResetUiForTests();
  platform::Stage::Instantiate();
  platform::UIPackage::AddPackageFromText(kBag, "Bag");
  // A path missing from `sources` yields empty bytes, not an error.
  lua::Hooks().getLuaFile = [this](const std::string& relPath) {
    auto it = sources.find(relPath);
    if (it == sources.end()) return std::vector<std::uint8_t>{};
    return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
  };
  lua::Hooks().environmentSetup = {&RegisterUiBindings};
  lua::LuaModule::ReCreate();
  Run(kRecord);
}

UiLuaTest::~UiLuaTest() {
  platform::ResetUiForTests();
  // The file hook captures this fixture, so it must be replaced before ReCreate builds the
  // environment that outlives the test.
  lua::RestoreDefaultHooks();
  lua::LuaModule::ReCreate();
}

lua_State* UiLuaTest::L() const {
  return lua::LuaModule::Instance().L();
}

std::vector<std::string> UiLuaTest::Log() {
  return Run<std::vector<std::string>>("return log");
}

void UiLuaTest::ClearLog() {
  Run("log = {}");
}

}  // namespace zt::ui
