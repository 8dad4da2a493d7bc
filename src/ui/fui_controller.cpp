/*
 * Links a toolkit window's show and hide callbacks to functions taken from a Lua table. Creation
 * resolves the functions once; the callbacks then call the stored ones, passing either the table
 * alone or the argument list saved by SetArgs. An empty hook is skipped, so a window without a
 * table still runs through its callbacks. SetArgs has to come before the show whose hooks should
 * receive the arguments.
 */
#include "ui/fui_controller.hpp"

#include "lua/lua_module.hpp"
#include "platform/ui/ui_package.hpp"
#include "ui/lua_peer.hpp"

namespace zt::ui {

std::shared_ptr<FUIController> FUIController::New(std::string pkgName, const std::string& uiName,
                                                  bool isFull) {
  // "common/Login" in package "Main" gives the component "Login" and the module
  // "UI/Main/common/Login".
  const std::size_t slash = uiName.rfind('/');
  std::string shortName = slash == std::string::npos ? uiName : uiName.substr(slash + 1);
  auto window = std::make_shared<FUIController>(PassKey{}, pkgName, std::move(shortName), isFull);
  // The module path keeps the folder part.
  window->BuildTable("UI/" + pkgName + "/" + uiName);
  return window;
}

FUIController::FUIController(PassKey, std::string pkgName, std::string uiName, bool isFull)
    : _pkgName(std::move(pkgName)), _uiName(std::move(uiName)), _isFull(isFull) {}

void FUIController::BuildTable(const std::string& luaPath) {
  // shared_from_this needs an owning shared_ptr, which is why New calls this after make_shared and
  // the constructor does not.
  auto self = std::static_pointer_cast<FUIController>(shared_from_this());
  _luaTable = lua::LuaModule::Instance().CreateByNew(luaPath, self);
  if (_luaTable.IsNil()) return;
  auto read = [&](const char* name) {
    lua::Ref value = _luaTable.Get(name);
    if (value.Type() == LUA_TNIL) return lua::Function();
    if (value.Type() != LUA_TFUNCTION)
      throw lua::TypeMismatch(luaPath + ": " + name + " is a " + lua_typename(value.State(), value.Type()) +
                              ", not a function");
    return lua::Function(std::move(value));
  };
  // Read once: replacing a hook field in the table later does not change what the window calls.
  onInit_ = read("OnInit");
  onOpen_ = read("OnOpen");
  onClose_ = read("OnClose");
  doOpenAnim_ = read("DoOpenAnim");
  doCloseAnim_ = read("DoCloseAnim");
}

void FUIController::SetArgs(const std::vector<lua::Ref>& args) {
  std::vector<lua::Ref> all;
  all.reserve(args.size() + 1);
  // The table is stored as it is now; after SetLuaTable the opening hooks still get the old one
  // until SetArgs runs again.
  all.push_back(_luaTable);
  all.insert(all.end(), args.begin(), args.end());
  _lastOnOpenArgs = std::move(all);
}

void FUIController::Dispose() {
  // Released before the base disposal, so a callback reached from there finds no hook to call.
  _luaTable.Reset();
  for (lua::Function* hook : {&onInit_, &onOpen_, &onClose_, &doOpenAnim_, &doCloseAnim_}) hook->Reset();
  _lastOnOpenArgs.reset();
  Window::Dispose();
}

std::optional<lua::Table> FUIController::luaTable() const {
  if (_luaTable.IsNil()) return std::nullopt;
  return _luaTable;
}

void FUIController::SetLuaTable(std::optional<lua::Table> table) {
  _luaTable = table ? std::move(*table) : lua::Table();
}

void FUIController::OnInit() {
  try {
    SetContentPane(platform::UIPackage::CreateObject(_pkgName, _uiName));
    // Children are stored before the hook runs, so OnInit can already use them.
    if (!_luaTable.IsNil()) StoreNamedChildren(*contentPane(), _luaTable);
    CallWithTable(onInit_);
  } catch (...) {
    // Uninitialised and without content: the next show tries again.
    SetContentPane(nullptr);
    throw;
  }
  if (_isFull) MakeFullScreen();
}

void FUIController::DoShowAnimation() {
  CallWithArgs(doOpenAnim_);
  // Follows as soon as the hook returns; an animation the script has started is not waited for.
  OnShown();
}

void FUIController::OnShown() {
  CallWithArgs(onOpen_);
}

void FUIController::DoHideAnimation() {
  CallWithTable(doCloseAnim_);
  HideImmediately();
}

void FUIController::OnHide() {
  CallWithTable(onClose_);
  OnExtendClose();
}

void FUIController::CallWithTable(const lua::Function& hook) const {
  if (!hook.IsNil()) hook.Call(_luaTable);
}

void FUIController::CallWithArgs(const lua::Function& hook) const {
  if (hook.IsNil()) return;
  if (_lastOnOpenArgs)
    hook.CallWith(*_lastOnOpenArgs);
  else
    hook.CallWith({});
}

}  // namespace zt::ui
