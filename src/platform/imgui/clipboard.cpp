#include "platform/imgui/clipboard.hpp"

#include "platform/core/call_trace.hpp"

namespace zt::platform::imgui {
namespace {

// The process's clipboard; main thread only.
std::string s_clipboard;

}  // namespace

std::string Clipboard::Text() {
  return s_clipboard;
}
void Clipboard::SetText(std::string text) {
  s_clipboard = std::move(text);
}

void TextEditor::Copy() {
  if (!focused_) return;
  Clipboard::SetText(text);
  // The size only: the text may be anything the user had on screen.
  Trace().Record("imgui", "TextEditor.Copy", std::to_string(text.size()) + " bytes");
}

}  // namespace zt::platform::imgui
