#pragma once
// A text input: a UTF-8 text with a caret and a selection, both counted in code points.
#include <string>

#include "platform/ui/g_text_field.hpp"

namespace zt::platform {

class GTextInput : public GTextField {
 public:
  static constexpr const char* kTypeName = "GTextInput";
  std::string TypeName() const override { return kTypeName; }

  int caretPosition() const { return caret_; }
  // Clamped into the text; drops the selection.
  void SetCaretPosition(int position);
  int selectionStart() const { return selectionStart_; }
  int selectionLength() const { return selectionLength_; }
  // Clamped into the text; the caret goes to the selection's end.
  void SetSelection(int start, int length);

  // Replaces the selection (at the caret when nothing is selected) by `value`; the caret goes
  // after it. std::invalid_argument for texts that are no UTF-8.
  void ReplaceSelection(const std::string& value);

 private:
  int Length() const;

  int caret_ = 0;
  int selectionStart_ = 0;
  int selectionLength_ = 0;
};

}  // namespace zt::platform
