/*
 * Draws each control by adding a DrawnControl to the current GuiRecorder and works out the
 * control's answer from the scripts queued there. A control asks Take for the first script that
 * fits it, and a script taken this way is gone for later controls. Answers that are part of the
 * record are settled before recording, except a window's rectangle, which is known only after its
 * contents are drawn. Sliders and scroll views are matched by per-pass counters instead of text.
 */
#include "platform/imgui/gui.hpp"

#include <algorithm>

#include "platform/imgui/gui_recorder.hpp"

namespace zt::platform::imgui {
namespace {

DrawnControl Control(ControlKind kind, std::string_view text = {}, GuiOptions options = {}) {
  DrawnControl control;
  control.kind = kind;
  control.text = std::string(text);
  control.options = LayoutOptions::From(options);
  return control;
}

// All four edges count as inside: with x 10 and width 100, points from 10 to 110 pass.
bool Inside(Rect rect, glm::vec2 point) {
  return point.x >= rect.x && point.y >= rect.y && point.x - rect.x <= rect.width &&
         point.y - rect.y <= rect.height;
}

// Answers the first position of a repeated text and -1 for an absent one.
int IndexOf(const std::vector<std::string>& texts, const std::string& item) {
  const auto it = std::find(texts.begin(), texts.end(), item);
  return it == texts.end() ? -1 : static_cast<int>(it - texts.begin());
}

}  // namespace

Rect Gui::Window(int id, Rect rect, const WindowFunction& draw, std::string_view text, GuiOptions options) {
  GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  if (recorder == nullptr) {
    draw(id);
    return rect;
  }
  // The window's place is kept as an index, not a pointer, because the controls recorded by draw
  // can make the vector reallocate.
  const std::size_t at = recorder->current_.size();
  DrawnControl window = Control(ControlKind::Window, text, options);
  window.value = static_cast<float>(id);
  recorder->Record(window);
  // Opened only after the window itself is recorded, so that the window's own entry names the
  // enclosing window and the controls inside name this one.
  recorder->windows_.push_back({id, std::nullopt});
  draw(id);
  const std::optional<Rect> region = recorder->windows_.back().dragRegion;
  recorder->windows_.pop_back();
  if (region) {
    auto drag = recorder->Take(GuiRecorder::ScriptKind::Drag, [&](const GuiRecorder::Script& script) {
      return script.index == id && Inside(*region, script.point);
    });
    if (drag) {
      // Only the position changes: a window at 10,20 dragged by 5,-3 ends at 15,17 with its size
      // kept.
      rect.x += drag->delta.x;
      rect.y += drag->delta.y;
    }
  }
  recorder->current_[at].rect = rect;
  return rect;
}

void Gui::DragWindow(Rect region) {
  GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  if (recorder == nullptr) return;
  DrawnControl control = Control(ControlKind::DragWindow);
  control.rect = region;
  recorder->Record(control);
  // A second call in the same window replaces the region, and a call outside any window is
  // recorded but drags nothing.
  if (!recorder->windows_.empty()) recorder->windows_.back().dragRegion = region;
}

int Gui::Toolbar(int selected, const std::vector<std::string>& texts, GuiOptions options) {
  GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  if (recorder == nullptr) return selected;
  // Accepts only a script whose item is among these texts, so a pick meant for another toolbar
  // stays queued. With texts A, B, C a pick of C gives 2.
  auto pick = recorder->Take(GuiRecorder::ScriptKind::Pick, [&](const GuiRecorder::Script& script) {
    return IndexOf(texts, script.text) >= 0;
  });
  if (pick) selected = IndexOf(texts, pick->text);
  DrawnControl control = Control(ControlKind::Toolbar, {}, options);
  control.items = texts;
  control.value = static_cast<float>(selected);
  recorder->Record(control);
  return selected;
}

bool Gui::Button(std::string_view text, GuiOptions options) {
  return Button(text, GuiStyle::Default, options);
}

// One script presses one button: of two buttons with equal text the first drawn answers true, and
// the second needs a script of its own.
bool Gui::Button(std::string_view text, GuiStyle style, GuiOptions options) {
  GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  if (recorder == nullptr) return false;
  DrawnControl control = Control(ControlKind::Button, text, options);
  control.style = style;
  recorder->Record(control);
  return recorder
      ->Take(GuiRecorder::ScriptKind::Press,
             [&](const GuiRecorder::Script& script) { return script.text == text; })
      .has_value();
}

// The script is used up by a single answer, so a button held over several passes needs a new Hold
// for each of them.
bool Gui::RepeatButton(std::string_view text, GuiOptions options) {
  GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  if (recorder == nullptr) return false;
  recorder->Record(Control(ControlKind::RepeatButton, text, options));
  return recorder
      ->Take(GuiRecorder::ScriptKind::Hold,
             [&](const GuiRecorder::Script& script) { return script.text == text; })
      .has_value();
}

bool Gui::Toggle(bool value, std::string_view text, GuiOptions options) {
  GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  if (recorder == nullptr) return value;
  if (recorder->Take(GuiRecorder::ScriptKind::Toggle,
                     [&](const GuiRecorder::Script& script) { return script.text == text; }))
    value = !value;
  DrawnControl control = Control(ControlKind::Toggle, text, options);
  control.value = value ? 1.0f : 0.0f;
  recorder->Record(control);
  return value;
}

void Gui::Label(std::string_view text, GuiOptions options) {
  if (GuiRecorder* recorder = GuiRecorder::CurrentOrNull())
    recorder->Record(Control(ControlKind::Label, text, options));
}

float Gui::HorizontalSlider(float value, float leftValue, float rightValue, GuiOptions options) {
  GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  if (recorder == nullptr) return value;
  // Counted even when no script is waiting, so the index depends only on drawing order, starting
  // at 0.
  const int index = recorder->sliders_++;
  // The ends may come in reverse, while std::clamp needs the lower bound first: with left 10 and
  // right 0, a slide to 12 gives 10. The caller's own value is not clamped.
  if (auto slide = recorder->Take(GuiRecorder::ScriptKind::Slide,
                                  [&](const GuiRecorder::Script& script) { return script.index == index; }))
    value = std::clamp(slide->value, std::min(leftValue, rightValue), std::max(leftValue, rightValue));
  DrawnControl control = Control(ControlKind::HorizontalSlider, {}, options);
  control.value = value;
  control.minValue = leftValue;
  control.maxValue = rightValue;
  recorder->Record(control);
  return value;
}

// Uses the same script kind as Toolbar, so a pick goes to whichever control with that item is
// drawn first. xCount is only recorded and has no part in the index.
int Gui::SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, GuiStyle style,
                       GuiOptions options) {
  GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  if (recorder == nullptr) return selected;
  auto pick = recorder->Take(GuiRecorder::ScriptKind::Pick, [&](const GuiRecorder::Script& script) {
    return IndexOf(texts, script.text) >= 0;
  });
  if (pick) selected = IndexOf(texts, pick->text);
  DrawnControl control = Control(ControlKind::SelectionGrid, {}, options);
  control.items = texts;
  control.value = static_cast<float>(selected);
  control.columns = xCount;
  control.style = style;
  recorder->Record(control);
  return selected;
}

void Gui::Space(float pixels) {
  GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  if (recorder == nullptr) return;
  DrawnControl control = Control(ControlKind::Space);
  control.value = pixels;
  recorder->Record(control);
}

void Gui::FlexibleSpace() {
  if (GuiRecorder* recorder = GuiRecorder::CurrentOrNull())
    recorder->Record(Control(ControlKind::FlexibleSpace));
}

void Gui::BeginBox(GuiOptions options) {
  if (GuiRecorder* recorder = GuiRecorder::CurrentOrNull())
    recorder->Record(Control(ControlKind::BeginBox, {}, options));
}

void Gui::EndBox() {
  if (GuiRecorder* recorder = GuiRecorder::CurrentOrNull()) recorder->Record(Control(ControlKind::EndBox));
}

glm::vec2 Gui::BeginScrollView(glm::vec2 scrollPosition, GuiOptions options) {
  GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  if (recorder == nullptr) return scrollPosition;
  // Scroll views have their own count, taken at the begin call, so an outer view comes before the
  // views nested in it.
  const int index = recorder->scrollViews_++;
  if (auto scroll = recorder->Take(GuiRecorder::ScriptKind::Scroll,
                                   [&](const GuiRecorder::Script& script) { return script.index == index; }))
    scrollPosition = scroll->point;
  DrawnControl control = Control(ControlKind::BeginScrollView, {}, options);
  control.scroll = scrollPosition;
  recorder->Record(control);
  return scrollPosition;
}

void Gui::EndScrollView() {
  if (GuiRecorder* recorder = GuiRecorder::CurrentOrNull())
    recorder->Record(Control(ControlKind::EndScrollView));
}

void Gui::BeginHorizontal(GuiOptions options) {
  if (GuiRecorder* recorder = GuiRecorder::CurrentOrNull())
    recorder->Record(Control(ControlKind::BeginHorizontal, {}, options));
}

void Gui::EndHorizontal() {
  if (GuiRecorder* recorder = GuiRecorder::CurrentOrNull())
    recorder->Record(Control(ControlKind::EndHorizontal));
}

const GuiSkin* Gui::Skin() {
  const GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  return recorder == nullptr ? nullptr : recorder->skin_;
}

// Only the pointer is kept, here and in the controls recorded afterwards, so the skin must outlive
// their use. Like the matrix, it stays set across passes.
void Gui::SetSkin(const GuiSkin* skin) {
  if (GuiRecorder* recorder = GuiRecorder::CurrentOrNull()) recorder->skin_ = skin;
}

glm::mat4 Gui::Matrix() {
  const GuiRecorder* recorder = GuiRecorder::CurrentOrNull();
  return recorder == nullptr ? glm::mat4(1.0f) : recorder->matrix_;
}

void Gui::SetMatrix(const glm::mat4& matrix) {
  if (GuiRecorder* recorder = GuiRecorder::CurrentOrNull()) recorder->matrix_ = matrix;
}

}  // namespace zt::platform::imgui
