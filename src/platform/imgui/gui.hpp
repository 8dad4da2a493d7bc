#pragma once
// The immediate-mode GUI that components draw in their OnGUI call. Each call draws one control
// and answers with its state after this pass's input. Headless, the controls go to the current
// GuiRecorder, whose scripts supply the input; without a recorder nothing is drawn and every
// control answers with the state it was given.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/imgui/gui_types.hpp"

namespace zt::platform::imgui {

class Gui {
 public:
  using WindowFunction = std::function<void(int id)>;

  // A layout window drawn by `draw`; answers with its rectangle, moved when it was dragged by the
  // region its drawing gave to DragWindow.
  static Rect Window(int id, Rect rect, const WindowFunction& draw, std::string_view text,
                     GuiOptions options = {});
  // Inside a window's drawing: the part of the window (window coordinates) that drags it.
  static void DragWindow(Rect region);

  static int Toolbar(int selected, const std::vector<std::string>& texts, GuiOptions options = {});
  static bool Button(std::string_view text, GuiOptions options = {});
  static bool Button(std::string_view text, GuiStyle style, GuiOptions options = {});
  // True while held.
  static bool RepeatButton(std::string_view text, GuiOptions options = {});
  static bool Toggle(bool value, std::string_view text, GuiOptions options = {});
  static void Label(std::string_view text, GuiOptions options = {});
  static float HorizontalSlider(float value, float leftValue, float rightValue, GuiOptions options = {});
  static int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, GuiStyle style,
                           GuiOptions options = {});
  static void Space(float pixels);
  static void FlexibleSpace();

  static void BeginBox(GuiOptions options = {});
  static void EndBox();
  static glm::vec2 BeginScrollView(glm::vec2 scrollPosition, GuiOptions options = {});
  static void EndScrollView();
  static void BeginHorizontal(GuiOptions options = {});
  static void EndHorizontal();

  // Null is the built-in skin.
  static const GuiSkin* Skin();
  static void SetSkin(const GuiSkin* skin);
  static glm::mat4 Matrix();
  static void SetMatrix(const glm::mat4& matrix);
};

}  // namespace zt::platform::imgui
