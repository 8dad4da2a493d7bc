#pragma once
// The UI utilities: replacing fonts, the error console, quitting the game, and the scripts' own
// component classes with a peer.
#include <lua.hpp>

#include <memory>
#include <string>

#include "lua/kit.hpp"
#include "platform/core/log_console.hpp"
#include "ui/error_list.hpp"

namespace zt::ui {

class FUIUtils {
 public:
  // Texts naming the alias `oldname` draw from now on with the font the platform knows as
  // `newname`; an unknown name registers a font without native font (the default draws) and warns.
  static void ReplaceFont(const std::string& oldname, const std::string& newname);

  // Subscribes HandleLog to the engine's main-thread log event; each call adds one more.
  static void StartLogConsole();
  // Keeps the first 50 error-type messages (no warnings, logs, assertions or exceptions).
  static void HandleLog(const std::string& logString, const std::string& stackTrace, platform::LogType type);
  // The collected error messages, created empty on first use.
  static const std::shared_ptr<ErrorList>& linkList();
  static const std::shared_ptr<ErrorList>& GetConsole() { return linkList(); }
  // Every entry in order, no separator.
  static std::string GetConsoleString();
  // Drops every subscription and empties the list, as in a fresh process (tests).
  static void StopLogConsole();

  // Logs "退出游戏", then QuitApplication.
  static void QuitGame();
  // Logs "Delayed Quit", stops every game service, swaps to the empty scene "quit" and unloads the
  // old one; once that completes, calls Java's System.exit(0) (Android only) and asks the engine to
  // quit. A failure of either is logged, and the quit is asked for anyway.
  static void QuitApplication();

  // Objects of the package item at `url` are made as `baseType` (a bound toolkit class table:
  // Engine.UI.GComponent, Engine.UI.GButton, ...), passed to table.Extend(object), whose first
  // result, when a table, becomes the object's peer; then the toolkit builds the object. Another
  // value as `baseType` is an argument error here; a toolkit class that is no component fails
  // when the item is created, naming URL and class.
  static void SetExtension(lua_State* L, std::string url, const lua::Ref& baseType, lua::Table table);
};

}  // namespace zt::ui
