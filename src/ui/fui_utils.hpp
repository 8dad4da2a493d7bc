#pragma once
// The UI utilities: quitting the game, and the scripts' own component classes with a peer.
#include <lua.hpp>

#include <string>

#include "lua/kit.hpp"

namespace zt::ui {

class FUIUtils {
 public:
  // Ends the application after this frame (recorded in the call trace).
  static void QuitGame();

  // Objects of the package item at `url` are made as `baseType` (a bound toolkit class table:
  // Engine.UI.GComponent, Engine.UI.GButton, ...), passed to table.Extend(object), whose first
  // result, when a table, becomes the object's peer; then the toolkit builds the object. Another
  // value as `baseType` is an argument error here; a toolkit class that is no component fails
  // when the item is created, naming URL and class.
  static void SetExtension(lua_State* L, std::string url, const lua::Ref& baseType, lua::Table table);
};

}  // namespace zt::ui
