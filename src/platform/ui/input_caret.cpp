/*
 * Keeps the caret as one optional field name shared by the program, so showing it in one field
 * takes it from another.
 */
#include "platform/ui/input_caret.hpp"

#include <optional>
#include <utility>

#include "platform/core/call_trace.hpp"

namespace zt::platform {
namespace {

std::optional<std::string>& Caret() {
  static std::optional<std::string> field;
  return field;
}

}  // namespace

void InputCaret::Show(std::string fieldName) {
  Caret() = std::move(fieldName);
}

void InputCaret::Remove() {
  Trace().Record("ui", "InputCaret.Remove");
  Caret().reset();
}

bool InputCaret::Shown() {
  return Caret().has_value();
}

// The reference follows the shared name; copy it before calling Show or Remove.
const std::string& InputCaret::FieldName() {
  static const std::string none;
  return Caret() ? *Caret() : none;
}

}  // namespace zt::platform
