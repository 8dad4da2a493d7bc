/*
 * Turns the option list of a GUI call into a comparable record, and control kinds into names.
 */
#include "platform/imgui/gui_types.hpp"

namespace zt::platform::imgui {

// An option left out stays unset, which differs from one given as 0. When a kind occurs twice the
// later value wins: Width(50), Width(80) gives a width of 80.
LayoutOptions LayoutOptions::From(GuiOptions options) {
  LayoutOptions result;
  for (const GuiOption& option : options) {
    switch (option.kind) {
      case GuiOption::Kind::Width:
        result.width = option.value;
        break;
      case GuiOption::Kind::Height:
        result.height = option.value;
        break;
      case GuiOption::Kind::MaxWidth:
        result.maxWidth = option.value;
        break;
    }
  }
  return result;
}

// The names are string literals, so the pointer stays good for the whole run and is not to be
// freed.
const char* ControlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Window:
      return "Window";
    case ControlKind::DragWindow:
      return "DragWindow";
    case ControlKind::Toolbar:
      return "Toolbar";
    case ControlKind::Button:
      return "Button";
    case ControlKind::RepeatButton:
      return "RepeatButton";
    case ControlKind::Toggle:
      return "Toggle";
    case ControlKind::Label:
      return "Label";
    case ControlKind::BeginBox:
      return "BeginBox";
    case ControlKind::EndBox:
      return "EndBox";
    case ControlKind::BeginScrollView:
      return "BeginScrollView";
    case ControlKind::EndScrollView:
      return "EndScrollView";
    case ControlKind::BeginHorizontal:
      return "BeginHorizontal";
    case ControlKind::EndHorizontal:
      return "EndHorizontal";
    case ControlKind::HorizontalSlider:
      return "HorizontalSlider";
    case ControlKind::SelectionGrid:
      return "SelectionGrid";
    case ControlKind::Space:
      return "Space";
    case ControlKind::FlexibleSpace:
      return "FlexibleSpace";
  }
  // Reached only by a value outside the enumerators, as all of them return above.
  return "?";
}

}  // namespace zt::platform::imgui
