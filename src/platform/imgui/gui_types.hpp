#pragma once
// Values the immediate-mode GUI speaks in: layout options, styles, skins and what one pass drew.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/screen.hpp"

namespace zt::platform::imgui {

struct GuiOption {
  enum class Kind { Width, Height, MaxWidth };
  Kind kind;
  float value;
};
inline GuiOption Width(float value) {
  return {GuiOption::Kind::Width, value};
}
inline GuiOption Height(float value) {
  return {GuiOption::Kind::Height, value};
}
inline GuiOption MaxWidth(float value) {
  return {GuiOption::Kind::MaxWidth, value};
}
using GuiOptions = std::initializer_list<GuiOption>;

// The layout options a control was drawn with; unset ones were not given.
struct LayoutOptions {
  std::optional<float> width;
  std::optional<float> height;
  std::optional<float> maxWidth;
  static LayoutOptions From(GuiOptions options);
  bool operator==(const LayoutOptions&) const = default;
};

// The style a control borrows from the skin; Default is the control's own.
enum class GuiStyle { Default, Label, Toggle, Box };

// A skin is only a name headless: nothing is drawn with it, but tests see which one was in place.
struct GuiSkin {
  std::string name;
};

enum class ControlKind {
  Window,
  DragWindow,
  Toolbar,
  Button,
  RepeatButton,
  Toggle,
  Label,
  BeginBox,
  EndBox,
  BeginScrollView,
  EndScrollView,
  BeginHorizontal,
  EndHorizontal,
  HorizontalSlider,
  SelectionGrid,
  Space,
  FlexibleSpace,
};

const char* ControlKindName(ControlKind kind);

// One control of a pass, in drawing order.
struct DrawnControl {
  ControlKind kind = ControlKind::Label;
  std::string text;                // label, title or button text
  std::vector<std::string> items;  // toolbar and selection-grid labels
  LayoutOptions options;
  GuiStyle style = GuiStyle::Default;
  int window = -1;     // id of the window drawing it; -1 outside any
  Rect rect;           // windows: the rectangle returned; drag: the region
  float value = 0;     // toggle 0/1, selected index, slider value, space size
  float minValue = 0;  // slider range
  float maxValue = 0;
  int columns = 0;                // selection grid
  glm::vec2 scroll{0, 0};         // scroll view position returned
  const GuiSkin* skin = nullptr;  // in place while drawn
  glm::mat4 matrix{1.0f};         // in place while drawn
};

}  // namespace zt::platform::imgui
