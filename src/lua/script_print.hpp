#pragma once
// Lua's print writes plain engine console lines like any other; a console handler that wants to
// tell the game's own output apart asks InScriptPrint, which is true on the printing thread while
// print's line is being written (console handlers called inside the write see it).
namespace zt::lua {

bool InScriptPrint();

// Marks the current thread as writing a print line for its lifetime.
class ScriptPrintScope {
 public:
  ScriptPrintScope();
  ~ScriptPrintScope();
  ScriptPrintScope(const ScriptPrintScope&) = delete;
  ScriptPrintScope& operator=(const ScriptPrintScope&) = delete;

 private:
  bool outer_;
};

}  // namespace zt::lua
