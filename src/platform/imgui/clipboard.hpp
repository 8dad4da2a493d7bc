#pragma once
// The system clipboard, in memory headless, and the text editor whose copy reaches it.
#include <string>

namespace zt::platform::imgui {

class Clipboard {
 public:
  static std::string Text();
  static void SetText(std::string text);
};

// Copies its whole text once focused, as the engine's editor selects all on focus.
class TextEditor {
 public:
  std::string text;
  void OnFocus() { focused_ = true; }
  // Puts the text on the clipboard while focused; the copy is recorded in the call trace.
  void Copy();

 private:
  bool focused_ = false;
};

}  // namespace zt::platform::imgui
