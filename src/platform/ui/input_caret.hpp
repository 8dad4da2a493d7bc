#pragma once
// The one text-input caret of the UI toolkit: shown in the focused input field, removed when the
// field loses focus or the game tears its UI down.
#include <string>

namespace zt::platform {

class InputCaret {
 public:
  // Shows the caret in the named input field (moving it there from any other).
  static void Show(std::string fieldName);
  // Removes the caret wherever it is; nothing happens without one. Recorded in the trace.
  static void Remove();
  static bool Shown();
  // The field the caret is in; empty when none.
  static const std::string& FieldName();
};

}  // namespace zt::platform
