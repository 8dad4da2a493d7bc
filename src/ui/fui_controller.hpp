#pragma once
// FUIController: a window whose behaviour lives in a Lua table. The table comes from "New"(window)
// of the module "UI/<package>/<component>"; the first show makes the component (the part of its
// name after the last "/") of the package the content pane, hands the pane's "_" children to the
// table and runs "OnInit"(table). Each show runs "DoOpenAnim" then "OnOpen", each hide
// "DoCloseAnim"(table), "OnClose"(table), then the close hooks of every peer below the window.
//
// "DoOpenAnim" and "OnOpen" get the table followed by the arguments of the last SetArgs; without
// a SetArgs they get no arguments at all, not even the table (see README.md). A hook, or the
// table, of a closed Lua environment counts as missing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lua/kit.hpp"
#include "platform/ui/window.hpp"

namespace zt::ui {

class FUIController : public platform::Window {
  struct PassKey {};

 public:
  static constexpr const char* kTypeName = "FUIController";
  std::string TypeName() const override { return kTypeName; }

  // Builds the table; raises (and nothing is made) when the module is missing, is no table or
  // has no "New", or when a hook field holds something other than a function.
  static std::shared_ptr<FUIController> New(std::string pkgName, const std::string& uiName, bool isFull);
  FUIController(PassKey, std::string pkgName, std::string uiName, bool isFull);

  // The arguments of the next shows: the table, then `args` in order.
  void SetArgs(const std::vector<lua::Ref>& args);
  // Releases the table, its hooks and the show arguments, then disposes the window.
  void Dispose() override;

  std::optional<lua::Table> luaTable() const;
  void SetLuaTable(std::optional<lua::Table> table);
  const std::string& pkgName() const { return _pkgName; }
  const std::string& uiName() const { return _uiName; }

  // Free slots for scripts.
  std::string key;
  std::int32_t uiType = 0;

 protected:
  void OnInit() override;
  void DoShowAnimation() override;
  void OnShown() override;
  void DoHideAnimation() override;
  void OnHide() override;

 private:
  void BuildTable(const std::string& luaPath);
  void CallWithTable(const lua::Function& hook) const;
  void CallWithArgs(const lua::Function& hook) const;

  lua::Table _luaTable;
  lua::Function onInit_, onOpen_, onClose_, doOpenAnim_, doCloseAnim_;
  std::string _pkgName;
  std::string _uiName;
  bool _isFull;
  std::optional<std::vector<lua::Ref>> _lastOnOpenArgs;
};

}  // namespace zt::ui
